/*
 * Checks FileAssociation inside the test's own data folder. It covers taking over the default
 * application from another desktop entry and handing it back, and refusing to hand back when the
 * remembered application is gone. It also checks that GIO's content detection gives the program's
 * MIME type only to saved outline databases.
 */
#include "quillmere/app/app_settings.h"
#include "quillmere/app/file_association.h"
#include "quillmere/pdb/pdb_file.h"
#include "quillmere/model/outline.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace quillmere;

namespace {

QString dataHome()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

// A minimal desktop entry for another application, so the type can have a default other than this
// program.
void writeDesktopEntry(const QString &id)
{
    QDir().mkpath(dataHome() + "/applications");
    QFile f(dataHome() + "/applications/" + id);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Desktop Entry]\nType=Application\nName=Other viewer\nExec=true %F\n"
            "MimeType=application/vnd.palm;\n");
}

} // namespace

// Takes the type over from another program and hands it back, in the
// test's own XDG folders.
TEST(FileAssociation, TakeOverAndHandBack)
{
    AppSettings settings;
    FileAssociation association(dataHome(), "/usr/bin/quillmere");
    ASSERT_TRUE(association.installType());
    writeDesktopEntry("otherviewer.desktop");
    ASSERT_TRUE(association.setDefaultApp("otherviewer.desktop"));

    // While another application is the default, check fails and records both that choice and that
    // application's id, which is later used for handing back.
    EXPECT_FALSE(association.check(settings));
    EXPECT_EQ(settings.associate(), std::optional<bool>(false));
    EXPECT_EQ(settings.lastAssociateApp(), QStringLiteral("otherviewer.desktop"));

    EXPECT_EQ(association.change(settings, true), FileAssociation::Change::Done);
    EXPECT_TRUE(association.isAssociated());
    EXPECT_TRUE(association.check(settings));
    EXPECT_EQ(settings.associate(), std::optional<bool>(true));
    // Taking over keeps the remembered id, so handing back can restore it.
    EXPECT_EQ(settings.lastAssociateApp(), QStringLiteral("otherviewer.desktop"));

    EXPECT_EQ(association.change(settings, false), FileAssociation::Change::Done);
    EXPECT_EQ(association.defaultApp(), QStringLiteral("otherviewer.desktop"));
    EXPECT_FALSE(association.isAssociated());
}

TEST(FileAssociation, NothingToHandBackTo)
{
    AppSettings settings;
    FileAssociation association(dataHome(), "/usr/bin/quillmere");
    settings.setLastAssociateApp("gone.desktop");
    settings.setLastAssociatePath("application/x-nothing-here");
    // The remembered application and type do not exist, so there is nothing to restore.
    EXPECT_EQ(association.change(settings, false), FileAssociation::Change::NoOtherApplication);
}

// Outline databases get the program's type by their header; other ".pdb"
// files keep theirs.
TEST(FileAssociation, OnlyOutlinesGetTheType)
{
    FileAssociation association(dataHome(), "/usr/bin/quillmere");
    ASSERT_TRUE(association.installType());
    const QString outlinePath = dataHome() + "/tree.pdb";
    Outline outline;
    // Even an empty outline is saved with a full database header, which is what the type is
    // recognised by.
    ASSERT_TRUE(PdbFile::save(outlinePath, outline).ok);
    const QString otherPath = dataHome() + "/protein.pdb";
    QFile other(otherPath);
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    // A file with the same extension but other content.
    other.write("HEADER    PLANT PROTEIN                           01-JAN-00   1ABC\n" + QByteArray(100, ' '));
    other.close();

    // As the desktop's file managers see them (GIO).
    auto typeOf = [](const QString &path) {
        QProcess gio;
        gio.start("gio", {"info", "-a", "standard::content-type", path});
        EXPECT_TRUE(gio.waitForFinished(30000));
        const QString out = QString::fromUtf8(gio.readAllStandardOutput());
        // The content type is the text after GIO's attribute label; an empty result means gio
        // printed no type.
        return out.section("standard::content-type:", 1).trimmed();
    };
    EXPECT_EQ(typeOf(outlinePath), QString::fromLatin1(FileAssociation::kMimeType));
    const QString otherType = typeOf(otherPath);
    EXPECT_FALSE(otherType.isEmpty());
    EXPECT_NE(otherType, QString::fromLatin1(FileAssociation::kMimeType));
}
