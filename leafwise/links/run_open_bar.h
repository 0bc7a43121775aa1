#pragma once

#include <QStringList>
#include <QWidget>

#include <functional>

class QComboBox;

namespace leafwise {

class LeafwiseSettings;

// The Run/Open bar: "Run/Open:", the combo `cboRunOpen` with the history of
// what was run (newest first, at most 25 kept), "Browse" and "OK". OK or
// Enter asks to run the text and moves it to the top of the history;
// Ctrl+Delete offers to remove the text from the history.
class RunOpenBar : public QWidget {
    Q_OBJECT

public:
    using FileChooser = std::function<QString(const QString &folder)>;

    RunOpenBar(LeafwiseSettings &settings, QWidget *parent = nullptr);

    void loadHistory();
    void saveHistory();
    QStringList history() const;
    QComboBox *combo() const { return m_combo; }
    void setFileChooser(FileChooser chooser) { m_chooseFile = std::move(chooser); }
    std::function<bool(const QString &question)> confirm;

    void runText();
    void browse();
    void deleteEntry();

signals:
    // Emitted with the text as typed; empty texts never are.
    void runRequested(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    LeafwiseSettings &m_settings;
    QComboBox *m_combo;
    FileChooser m_chooseFile;
};

} // namespace leafwise
