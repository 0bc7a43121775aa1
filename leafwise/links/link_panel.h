#pragma once

#include "leafwise/links/link_value.h"

#include <QWidget>

class QTreeWidget;
class QTreeWidgetItem;

namespace leafwise {

// The link panel of the current note: "L I N K S" beside the flat list
// `lstLinkDesc` of descriptions (each item keeps its value, a key made
// afresh at every load and the picture of its kind), with "Add", "Edit"
// and "Activate". Double-click and Enter activate, Delete asks to delete,
// a right click asks for the Links menu.
class LinkPanel : public QWidget {
    Q_OBJECT

public:
    static constexpr int kValueRole = Qt::UserRole + 1;
    static constexpr int kKeyRole = Qt::UserRole + 2;
    static constexpr int kPictureRole = Qt::UserRole + 3;

    explicit LinkPanel(QWidget *parent = nullptr);

    void setLinks(const QList<LinkEntry> &links);
    QList<LinkEntry> links() const;
    // Adds a link at the end; `picture` -1 takes the picture of its kind.
    void addLink(const LinkEntry &link, int picture = -1);
    int count() const;
    int selectedRow() const;
    void selectRow(int row);
    LinkEntry linkAt(int row) const;
    void setLinkAt(int row, const LinkEntry &link);
    void removeRow(int row);
    QTreeWidget *list() const { return m_list; }

    static QIcon pictureFor(int position);

signals:
    void addRequested();
    void editRequested();
    void activateRequested();
    void deleteRequested();
    void menuRequested(const QPoint &globalPos);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QTreeWidget *m_list;
};

} // namespace leafwise
