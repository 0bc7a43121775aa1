#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;

namespace platform {
class RegistryStore;
} // namespace platform

namespace ramsweep {

class TFreeAndRunList;

// "Manage Entries in Free and Run Menu": the entry list and the edit page.
class TfrmManageEntries : public QDialog {
    Q_OBJECT
public:
    TfrmManageEntries(TFreeAndRunList &list, const platform::RegistryStore &store, int selectedAmountIndex,
                      QWidget *parent = nullptr);

    // The edit page's program, as if chosen with "&Browse"; false when it does not exist.
    bool chooseProgram(const QString &path);
    // The folder "&Browse" starts in.
    QString browseFolder() const;

private:
    QWidget *buildListPage();
    QWidget *buildEditPage();
    void showList(int select);
    void showEdit(bool change);
    void browse();
    void propose();
    void updateButtons();
    void accept() override;
    void removeEntry();

    TFreeAndRunList &m_list;
    const platform::RegistryStore &m_store;
    int m_defaultAmount;
    int m_editing = -1; // entry being changed, -1 when adding
    QString m_program; // full path

    QStackedWidget *m_stack = nullptr;
    QListWidget *lstEntries = nullptr;
    QPushButton *btnChange = nullptr;
    QPushButton *btnRemove = nullptr;
    QLabel *lblEditTitle = nullptr;
    QComboBox *cmbAmount = nullptr;
    QLineEdit *edtProgram = nullptr;
    QLineEdit *edtText = nullptr;
    QPushButton *btnOK = nullptr;
};

} // namespace ramsweep
