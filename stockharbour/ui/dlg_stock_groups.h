#pragma once

#include "stockharbour/model/group_editing.h"

#include <QDialog>

class QListWidget;
class QPushButton;

namespace stockharbour {

class TStockGroupList;

// "Stock Groups": new, rename, delete and reorder the group names; OK
// rebuilds the list keeping each surviving group's ID.
class TdlgStockGroups : public QDialog {
    Q_OBJECT
public:
    // `selectId`: the group to select first (-1: the first one).
    TdlgStockGroups(TStockGroupList &groups, int selectId = -1, QWidget *parent = nullptr);
    // After OK: the ID of the group selected when OK was pressed (-1 none).
    int selectedGroupId() const { return m_selectedId; }
    QListWidget *list() const { return m_list; }

    void accept() override;

private:
    void refill(int select);
    void updateButtons();
    void newGroup();
    void renameGroup();
    void deleteGroup();
    void moveBy(int delta);

    TStockGroupList &m_groups;
    GroupEditList m_edit;
    int m_selectedId = -1;
    QListWidget *m_list;
    QPushButton *m_rename;
    QPushButton *m_delete;
    QPushButton *m_up;
    QPushButton *m_down;
};

} // namespace stockharbour
