#include "platform/testing/dialog_responder.h"

#include <QDialog>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using platform::testing::DialogResponder;

namespace {

class Named : public QDialog {
    Q_OBJECT
};

// Each answer goes to its own window in order, also to a message box opened
// from inside an answer while its dialog stays open, and a typed answer
// waits for a window of its class.
TEST(DialogResponder, QueuedAnswersGoToTheirWindowsInOrder)
{
    DialogResponder dialogs;
    Named first;
    first.setWindowTitle("first");
    Named second;
    second.setWindowTitle("second");
    dialogs
        .then<Named>([](Named *d) {
            QMessageBox::information(d, "box", "inside the first");
            // Still open: the second dialog opens from here.
            QTimer::singleShot(0, d, [d] { d->done(7); });
        })
        .press(QMessageBox::Ok)
        .then<Named>([](Named *d) { d->done(9); });
    int secondResult = -1;
    QObject::connect(&first, &QDialog::finished, [&] { secondResult = second.exec(); });
    EXPECT_EQ(first.exec(), 7);
    EXPECT_EQ(secondResult, 9);
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_EQ(dialogs.captions, (QStringList {"first", "box", "second"}));
    EXPECT_EQ(dialogs.texts, (QStringList {"", "inside the first", ""}));
    EXPECT_EQ(dialogs.messages, QStringList {"inside the first"});
}

// A window shown again after it was hidden is a new question.
TEST(DialogResponder, AWindowShownAgainIsAnsweredAgain)
{
    DialogResponder dialogs;
    QMessageBox box(QMessageBox::Question, "Ask", "Again?", QMessageBox::Yes | QMessageBox::No);
    dialogs.press(QMessageBox::No).press(QMessageBox::Yes);
    EXPECT_EQ(box.exec(), QMessageBox::No);
    EXPECT_EQ(box.exec(), QMessageBox::Yes);
    EXPECT_EQ(dialogs.texts, (QStringList {"Again?", "Again?"}));
}

// Nothing queued for it: the box is closed and the test fails, instead of
// hanging in exec().
QStringList g_unexpected;

void showUnexpectedBox()
{
    DialogResponder dialogs;
    QMessageBox box(QMessageBox::Warning, "Surprise", "Not asked for", QMessageBox::Yes | QMessageBox::No);
    box.exec();
    g_unexpected = dialogs.unexpected;
}

TEST(DialogResponder, AnUnexpectedWindowIsClosedAndFailsTheTest)
{
    EXPECT_NONFATAL_FAILURE(showUnexpectedBox(), "QMessageBox \"Surprise\" (Not asked for): not expected");
    EXPECT_EQ(g_unexpected.size(), 1);
}

} // namespace

#include "dialog_responder_test.moc"
