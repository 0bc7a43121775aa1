#pragma once

#include "leafwise/store/record_keys.h"
#include "leafwise/ui/frm_main.h"
#include "modal_answers.h"

#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace leafwise::testing {

// A main window over a registry and a documents folder of its own; every
// dialog it opens must be one the test answered.
class WindowFixture : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QTemporaryDir registry;
    LeafwiseSettings settings {platform::RegistryStore(registry.path())};
    std::unique_ptr<frmMain> window;
    ModalAnswers answers;

    void SetUp() override { qputenv("XDG_DOCUMENTS_DIR", dir.filePath(QStringLiteral("docs")).toUtf8()); }
    void TearDown() override
    {
        EXPECT_TRUE(answers.unexpected.isEmpty()) << answers.unexpected.join('\n').toStdString();
        window.reset();
    }

    // What a test fixes on the window before it starts (controllers, choosers).
    virtual void prepare(frmMain &) { }

    // `active`: wait for the window to be active (not when a message box opens at start).
    frmMain &start(bool active = true)
    {
        window = std::make_unique<frmMain>(settings);
        prepare(*window);
        window->startUp();
        window->show();
        window->activateWindow();
        if (active) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        }
        return *window;
    }

    // A new note below the current one (`sibling`: beside it) with the body
    // and whatever else `edit` sets stored; the note is left selected.
    TreeNode *addNote(const QString &title, const QString &rtfBody, bool sibling = false,
                      const std::function<void(NoteRecord &)> &edit = {})
    {
        answers.title(title);
        window->newNote(sibling);
        EXPECT_TRUE(answers.allAnswered());
        TreeNode *node = window->currentNode();
        EXPECT_EQ(node->text, title);
        NoteDatabase &db = window->database();
        const QString key = RecordKeys::recordKeyOfNode(node->key);
        EXPECT_EQ(db.get(key), NoteDatabase::kFound);
        NoteRecord r = db.record();
        r.body = rtfBody;
        if (edit)
            edit(r);
        EXPECT_EQ(db.put(key, r), StoreResult::Ok);
        window->selectNode(node);
        return node;
    }

    static QString rtf(const QString &text)
    {
        return QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard\\f0\\fs24 ") + text +
            QStringLiteral("\\par}");
    }
};

} // namespace leafwise::testing
