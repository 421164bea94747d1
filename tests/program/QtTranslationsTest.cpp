// Qt's own dialogs speak Spanish as the rest of the window, from the system's Qt translations;
// without them they stay in English.
#include "ProgramFixture.h"

#include "app/QtTranslations.h"
#include "toolkit/controls/Button.h"
#include "tools/harness/WindowDriver.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTranslator>

#include <ostream>
#include <string>

namespace {

// These rows drive one test that installs Qt's texts on the application from a folder and then
// reads the words of a real file dialog and a message box. One row takes the system's translations
// folder, the other an empty temporary one, for which the install must return false and the
// dialogs stay English. The translators outlive a test body, so the fixture removes them after
// each row.
struct LanguageRow {
    const char* name;
    bool translations; // the system's folder, or an empty one
    bool installed;
    QStringList dialogTexts;
    const char* okButton;
};

void PrintTo(const LanguageRow& row, std::ostream* os) { *os << row.name; }

const LanguageRow kLanguageRows[] = {
    {"spanish_from_the_system_translations", true, true, {"Ver en:", "&Nombre de fichero:", "Abrir", "Cancelar"}, "Aceptar"},
    {"english_without_translations", false, false, {"Look in:", "File &name:", "&Open", "Cancel"}, "OK"},
};

} // namespace

class QtTexts : public ProgramTest, public ::testing::WithParamInterface<LanguageRow> {
protected:
    // Only direct children of the application are looked for, so this relies on the installed
    // translators being parented to it. One left behind would turn the English row Spanish.
    void TearDown() override
    {
        // A translator leaves the application when it is deleted.
        qDeleteAll(qApp->findChildren<QTranslator*>(Qt::FindDirectChildrenOnly));
        ProgramTest::TearDown();
    }
};

TEST_P(QtTexts, file_dialog_and_message_box_speak_the_window_language)
{
    QTemporaryDir empty;
    const QString folder = GetParam().translations ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : empty.path();
    // This comes before any dialog exists, because dialogs take their button texts while being
    // built. A wrong result ends the test here.
    ASSERT_EQ(installSpanishQtTexts(*qApp, folder), GetParam().installed)
        << "Qt's translations (package qt6-translations-l10n) are missing from " << folder.toStdString();

    answerer->cancelNextDialog();
    driver::click(*window, *window->Button4);
    ASSERT_EQ(answerer->fileDialogsAnswered(), 1);
    for (const QString& text : GetParam().dialogTexts)
        EXPECT_TRUE(answerer->fileDialogTexts().contains(text))
            << text.toStdString() << " not among " << answerer->fileDialogTexts().join(QLatin1String(" | ")).toStdString();

    // The box is never shown; its button has its text once constructed.
    QMessageBox box(QMessageBox::NoIcon, QString(), QStringLiteral("x"), QMessageBox::Ok);
    EXPECT_EQ(box.button(QMessageBox::Ok)->text(), QString::fromUtf8(GetParam().okButton));
}

INSTANTIATE_TEST_SUITE_P(Window, QtTexts, ::testing::ValuesIn(kLanguageRows),
    [](const ::testing::TestParamInfo<LanguageRow>& info) { return std::string(info.param.name); });
