#pragma once

#include <QDialog>

class QLineEdit;

namespace leafwise {

// The one-line title dialog of notes and sections: OK needs a title
// ("Title must be supplied."); Cancel or Escape gives none.
class frmSiteTitle : public QDialog {
    Q_OBJECT

public:
    // `maxLength` 0: no limit beyond what the tree record can hold.
    frmSiteTitle(const QString &caption, const QString &title, int maxLength, QWidget *parent = nullptr);

    QString title() const;
    QLineEdit *titleBox() const { return m_title; }

    // Shows the dialog; nullopt-like empty result with `ok` false on Cancel.
    static QString ask(QWidget *parent, const QString &caption, const QString &title, bool *ok, int maxLength = 0);

    void accept() override;

private:
    QLineEdit *m_title;
};

} // namespace leafwise
