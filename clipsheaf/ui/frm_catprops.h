#pragma once

#include "clipsheaf/model/paste_list.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;

namespace clipsheaf {

// "Category Properties": name, item limit and lock of a new or an existing
// category, merging another category's items into it and sorting it once.
// Refuses names the category rules do not allow, with their messages.
class TfrmCatprops : public QDialog {
    Q_OBJECT
public:
    // `editing` is the category's index, -1 for a new one.
    TfrmCatprops(const PasteList &list, int editing, bool allowCancel, QWidget *parent = nullptr);

    QString categoryName() const;
    TCategoryRec rec() const;
    int mergeFrom() const; // category index, -1 for none
    bool mergeAtBeginning() const;
    bool alphabetize() const;

    void accept() override;

private:
    void updateEnabled();

    const PasteList &m_list;
    int m_editing;
    QList<int> m_mergeIndexes;
    QLineEdit *m_name;
    QRadioButton *m_noLimit;
    QRadioButton *m_limit;
    QSpinBox *m_limitValue;
    QCheckBox *m_locked;
    QComboBox *m_merge;
    QRadioButton *m_atBeginning;
    QRadioButton *m_atEnd;
    QCheckBox *m_alphabetize;
};

} // namespace clipsheaf
