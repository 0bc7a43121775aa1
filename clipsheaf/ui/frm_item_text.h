#pragma once

#include "clipsheaf/model/item_rec.h"

#include <QDialog>

#include <map>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;

namespace clipsheaf {

class TfrmPTV;

// "List box item": the editor of one text item (text, alias, action after
// paste with its count and extra text, pasting method). Editing from the
// configuration window it can widen into a multi-edit, where one change is
// written into every ticked item of the category. The editor never changes
// the list itself: the caller takes result() or changedItems().
class TfrmItemText : public QDialog {
    Q_OBJECT
public:
    enum Field { FieldText, FieldAlias, FieldAction, FieldExtra, FieldCount, FieldMethod, FieldCountAll };

    // A new item: empty, action "None", method 0, count 0, with "Add to
    // EVERY category".
    explicit TfrmItemText(QWidget *parent = nullptr);
    // An existing item `row` of a category whose items are `items` (in
    // order); "<< Edit More" opens the multi-edit over them.
    TfrmItemText(const std::vector<TItemRec> &items, int row, QWidget *parent = nullptr);
    ~TfrmItemText() override;

    // The item as the fields make it, with the save rules applied.
    TItemRec result() const;
    bool addToEveryCategory() const;
    // After OK: every item to replace, by row (the edited one alone, or with
    // the multi-edit shown every ticked item that was changed).
    std::vector<std::pair<int, TItemRec>> changedItems() const;

    TfrmPTV *itemsWindow() const { return m_ptv; }
    bool markerShown(Field field) const;
    void toggleEditMore();

    void accept() override;
    void reject() override;

private:
    void build(bool adding);
    void load(const TItemRec &item);
    void updateActionControls();
    void fieldChanged(Field field);
    void showRow(int row);
    void resetMultiEdit();
    void showProperties();
    void loadText();
    void saveText();
    void textContextMenu(const QPoint &at);
    TItemRec fromFields(const TItemRec &base) const;

    std::vector<TItemRec> m_items;
    int m_editedRow = -1;
    int m_shownRow = -1;
    std::map<int, TItemRec> m_pending;
    bool m_loading = false;
    bool m_multiShown = false;
    bool m_accepted = false;
    QString m_previousText;
    int m_loadedCount = 0;
    TItemRec m_base;

    QTabWidget *m_tabs;
    QPlainTextEdit *m_text;
    QLineEdit *m_alias;
    QComboBox *m_action;
    QLineEdit *m_extra;
    QLabel *m_countLabel;
    QSpinBox *m_count;
    QRadioButton *m_method[3];
    QCheckBox *m_every = nullptr;
    QPushButton *m_editMore = nullptr;
    QLabel *m_markers[6];
    QLabel *m_charCount;
    QLabel *m_lineCount;
    QLabel *m_wordCount;
    QLabel *m_aliasLength;
    TfrmPTV *m_ptv = nullptr;
};

// The texts of the pasting methods' question-mark button.
QString pastingMethodHelp();

} // namespace clipsheaf
