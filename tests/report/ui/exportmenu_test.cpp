// "Veri Ver" in the preview window: the button with its menu (the PDF file
// always, then what the program attached to the report), the save dialog
// starting in the last folder, the PDF read back with poppler, and a failed
// write shown in the error box naming the file, with nothing left behind.
#include "previewfixture.h"
#include "support/diskfaults.h"

#include "platform/loderaerror.h"
#include "report/ui/tfrxexportmenu.h"
#include "report/ui/tfrxpreview.h"
#include "report/ui/tfrxpreviewform.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <optional>

using namespace previewtest;

namespace {

using B = TfrxPreviewButton;

// Builds a QString from UTF-8 literals, so expected texts with Turkish letters compare equal to
// what the code under test produces.
QString s(const char *utf8) { return QString::fromUtf8(utf8); }

// Returns the tool's standard output. On a 30 second timeout or a nonzero exit it returns
// "(program failed: stderr)" instead. The EXPECTs that follow then fail and print that text,
// rather than the test aborting.
QString runTool(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QStringLiteral("(%1 failed: %2)").arg(program, QString::fromUtf8(p.readAllStandardError()));
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Routes the export folder store into the fixture's own fields. A test sets storedFolder to choose
// where the dialog starts, and reads savedFolders to see what was handed back.
struct ExportMenu : ::testing::Test
{
    PagedReport r;
    std::unique_ptr<TfrxPreviewForm> form;
    QTemporaryDir dir;
    // Every folder passed to the store's setter, in call order.
    QStringList savedFolders;
    // What the store's getter returns. It is empty until a test sets it.
    QString storedFolder;

    ExportMenu()
    {
        // The lambdas capture this and read storedFolder at call time, so a change made after open
        // is seen by the next call.
        frxSetExportFolderStore({[this] { return storedFolder; },
                                 [this](const QString &folder) { savedFolders << folder; }});
    }
    // Uninstalls the store, so the lambdas that point into this fixture are not called after it is
    // gone.
    ~ExportMenu() override { frxSetExportFolderStore({}); }

    // The default buttons include pbExport, so the export button is shown.
    void open(TfrxPreviewButtons buttons = B::pbPrint | B::pbExport | B::pbZoom | B::pbFind | B::pbPageSetup
                                           | B::pbTools)
    {
        // The first page gets two lines and the second page one. The dotted and dotless i letters
        // let the PDF test check that they come back as searchable text.
        r.fill({{s("ALINAN SEVKLER - TÜM LİSTE"), s("Adı Soyadı: ÇĞİÖŞÜçğıöşü")}, {s("İkinci sayfa")}});
        r.report.PreviewOptions()->SetButtons(buttons);
        r.report.PreviewOptions()->SetMaximized(false);
        // The PDF test expects this title in pdfinfo's Title line.
        r.report.SetPrintJobTitle(s("Lodera - Alınan Sevkler"));
        form = std::make_unique<TfrxPreviewForm>();
        r.report.SetPreview(form->Preview());
        form->ApplyOptions(&r.report);
        form->show();
        // Lets the show and any queued layout run before a test inspects the widgets.
        QApplication::processEvents();
    }

    QStringList menuTexts()
    {
        QStringList texts;
        // Emitting aboutToShow by hand makes the menu rebuild its actions as if opened, without
        // popping it up. The texts are then read in menu order.
        emit form->ExportMenu()->aboutToShow();
        for (QAction *a : form->ExportMenu()->actions())
            texts << a->text();
        return texts;
    }

    QAction *menuEntry(const char *suffix)
    {
        emit form->ExportMenu()->aboutToShow();
        // Looks the entry up by object name, for example "Export.pdf". findChild gives nullptr
        // when no entry has that name.
        return form->ExportMenu()->findChild<QAction *>(QStringLiteral("Export.") + QLatin1String(suffix));
    }
};

// Answers the save dialog with `file` (noting the folder it opened in) and
// any message box with its Escape button (noting its text); a save dialog
// still open after that is cancelled.
struct DialogAnswers
{
    // Path typed into the name box.
    QString file;
    // Absolute path of the folder the first save dialog opened in.
    QString openedIn;
    // Default suffix of that dialog. With "pdf", a typed "liste" is saved as "liste.pdf".
    QString suffix;
    // One "title: text" line per message box, in the order seen.
    QStringList boxes;
    // Counts save dialogs only, because of the short-circuit in the test below.
    int dialogs = 0;

    ModalWatcher::Answer answer()
    {
        // The callback captures this, so the DialogAnswers must outlive the watcher using it.
        return [this](QWidget *w) {
            // The post-increment compares the old count: the first dialog sees 0 > 0, which is
            // false, so it is answered; every later one is rejected.
            if (auto *d = qobject_cast<QFileDialog *>(w); d && dialogs++ > 0) {
                d->reject();
            } else if (d) {
                openedIn = d->directory().absolutePath();
                suffix = d->defaultSuffix();
                // Typed into the name box, as the clerk does.
                if (auto *name = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                    name->setText(file);
                // QFileDialog::accept, as the Save button; later, so that a
                // question it asks is seen by the watcher.
                QTimer::singleShot(0, d, [d] { static_cast<QDialog *>(d)->accept(); });
            } else if (auto *box = qobject_cast<QMessageBox *>(w)) {
                // The failure test matches the start of this combined line, so the title is part
                // of the expected text.
                boxes << box->windowTitle() + QStringLiteral(": ") + box->text();
                // Rejecting answers as Escape does. For the replace question this keeps the
                // existing file.
                box->reject();
            } else if (auto *d = qobject_cast<QDialog *>(w)) {
                // Any other dialog is dismissed so that no modal loop stays open.
                d->reject();
            }
        };
    }
};

TEST_F(ExportMenu, ButtonShowsThePdfFileAndTheAttachedEntriesInOrder)
{
    open();
    EXPECT_TRUE(form->Button("ExportB")->isVisible());
    EXPECT_EQ(form->Button("ExportB")->toolTip(), s("Veri Ver"));
    EXPECT_EQ(form->Button("ExportB")->menu(), form->ExportMenu());
    EXPECT_EQ(menuTexts(), QStringList{s("PDF dosyası…")});

    // Each entry is a label, a filter, a suffix and a writer. Empty writers do here because
    // nothing is triggered.
    frxSetReportExports(&r.report, {{s("Excel dosyası (.xlsx)…"), s("Excel dosyası (*.xlsx)"), "xlsx", {}},
                                    {s("CSV dosyası…"), s("CSV dosyası (*.csv)"), "csv", {}}});
    EXPECT_EQ(menuTexts(), (QStringList{s("PDF dosyası…"), s("Excel dosyası (.xlsx)…"), s("CSV dosyası…")}));
    // An empty list drops the attached entries and leaves only the PDF entry.
    frxSetReportExports(&r.report, {});
    EXPECT_EQ(menuTexts(), QStringList{s("PDF dosyası…")});

    // Without pbExport the button stays hidden, as before.
    form.reset();
    // The old window is destroyed first, so only one form exists when open refills and shows a new
    // one.
    open(B::pbPrint | B::pbZoom);
    EXPECT_FALSE(form->Button("ExportB")->isVisible());
}

TEST_F(ExportMenu, DisabledWhileAReportIsPrepared)
{
    open();
    // RunStarted disables the export button. PageAdded then RunFinished must bring it back.
    form->Preview()->RunStarted();
    EXPECT_FALSE(form->Button("ExportB")->isEnabled());
    form->Preview()->PageAdded(0);
    form->Preview()->RunFinished();
    EXPECT_TRUE(form->Button("ExportB")->isEnabled());
}

TEST_F(ExportMenu, PdfHoldsThePagesAsSearchableTextUnderTheReportsTitle)
{
    ASSERT_TRUE(dir.isValid());
    storedFolder = dir.path();
    open();
    DialogAnswers answers;
    // Typed without a suffix, so the saved name relies on the dialog's default suffix.
    answers.file = dir.filePath(QStringLiteral("liste")); // typed without a suffix
    {
        // The block confines the watcher to this one export.
        ModalWatcher watcher(answers.answer());
        menuEntry("pdf")->trigger();
    }
    EXPECT_EQ(answers.openedIn, dir.path()) << "the dialog opens in the stored folder";
    EXPECT_EQ(answers.suffix, "pdf");
    EXPECT_EQ(answers.boxes, QStringList());
    const QString pdf = dir.filePath(QStringLiteral("liste.pdf"));
    ASSERT_TRUE(QFileInfo::exists(pdf));

    // pdfinfo pads its field names with spaces, hence the " +" in the patterns.
    const QString info = runTool(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Title: +Lodera - Alınan Sevkler\n"))))
        << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages: +2\n")))) << info.toStdString();
    // pdfinfo adds the paper name to its "Page size" line, so this checks the page format.
    EXPECT_TRUE(info.contains(QStringLiteral("(A4)"))) << info.toStdString();
    // With "-" as the output file, pdftotext writes to standard output.
    const QString text = runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(s("Adı Soyadı: ÇĞİÖŞÜçğıöşü"))) << text.toStdString();
    EXPECT_TRUE(text.contains(s("İkinci sayfa"))) << text.toStdString();

    // The folder is remembered: handed to the store, and the next dialog
    // opens there even when the store has another one.
    EXPECT_EQ(savedFolders, QStringList{dir.path()});
    // The store now points elsewhere, so the check below shows that the last successful export's
    // folder wins over the store.
    storedFolder = QDir::homePath();
    EXPECT_EQ(TfrxExportMenu::StartFolder(), dir.path());
}

TEST_F(ExportMenu, ReplacingAFileIsAskedFirst)
{
    ASSERT_TRUE(dir.isValid());
    storedFolder = dir.path();
    const QString pdf = dir.filePath(QStringLiteral("liste.pdf"));
    {
        // Creates an existing file with known content, to tell whether it was overwritten.
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("eski");
    }
    open();
    DialogAnswers answers;
    answers.file = pdf;
    {
        ModalWatcher watcher(answers.answer());
        menuEntry("pdf")->trigger(); // the question is answered No
    }
    // Exactly one box, the replace question, means no error box followed the refusal.
    ASSERT_EQ(answers.boxes.size(), 1);
    EXPECT_TRUE(answers.boxes[0].contains(QStringLiteral("liste.pdf"))) << answers.boxes[0].toStdString();
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Unchanged content shows that answering No left the file untouched.
    EXPECT_EQ(f.readAll(), QByteArray("eski"));
}

struct Failure
{
    // Becomes the suffix of the instantiated test's name.
    const char *name;
    bool lockedFolder;  // the folder cannot be written (chattr +i)
    bool throwingEntry; // an attached entry whose writer refuses
};

class ExportFailure : public ExportMenu, public ::testing::WithParamInterface<Failure>
{
};

TEST_P(ExportFailure, ShowsTheErrorBoxNamingTheFileAndLeavesNothing)
{
    const Failure &c = GetParam();
    ASSERT_TRUE(dir.isValid());
    // A subfolder of dir, so the lock affects it alone and the emptiness check sees only what the
    // export left. Its non-ASCII name also appears in the expected message.
    const QString folder = dir.filePath(QStringLiteral("klasör"));
    ASSERT_TRUE(QDir().mkpath(folder));
    storedFolder = folder;
    open();
    // The PDF entry comes first in the entries, so the attached xlsx entry is index 1.
    const char *suffix = c.throwingEntry ? "xlsx" : "pdf";
    const QString file = folder + QStringLiteral("/liste.") + QLatin1String(suffix);
    if (c.throwingEntry)
        frxSetReportExports(&r.report, {{s("Excel dosyası (.xlsx)…"), s("Excel dosyası (*.xlsx)"), "xlsx",
                                         [](const QString &fileName) {
                                             // The writer throws with the file name in the same
                                             // shape as the menu's own write failure, so both
                                             // cases share one expected prefix.
                                             throw LoderaError(QStringLiteral("'%1' dosyası yazılamadı: deneme")
                                                                   .arg(fileName));
                                         }}});
    std::optional<ImmutableFolder> lock;
    if (c.lockedFolder) {
        lock.emplace(folder);
        // Where the folder cannot be made immutable, GTEST_SKIP returns from the test body.
        if (!lock->active())
            GTEST_SKIP() << "chattr +i is not possible here";
    }

    DialogAnswers answers;
    answers.file = file;
    {
        ModalWatcher watcher(answers.answer());
        // Export is called directly, not through trigger, so that its false result for a failed
        // export can be checked.
        EXPECT_FALSE(form->ExportMenu()->Export(form->ExportMenu()->Entries().value(c.throwingEntry ? 1 : 0)));
    }
    // On failure, every box seen is printed, one per line.
    ASSERT_EQ(answers.boxes.size(), 1) << answers.boxes.join(QLatin1Char('\n')).toStdString();
    // For the PDF case the text after the colon comes from the system, so only the part up to it
    // is fixed.
    const QString expected = c.throwingEntry ? QStringLiteral("Hata: '%1' dosyası yazılamadı: deneme").arg(file)
                                             : QStringLiteral("Hata: '%1' dosyası yazılamadı: ").arg(file);
    EXPECT_TRUE(answers.boxes[0].startsWith(expected)) << answers.boxes[0].toStdString();
    // Hidden entries are listed too, so a leftover dot-named or partial file also fails the check.
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    EXPECT_EQ(savedFolders, QStringList()) << "a failed export remembers no folder";
    // The failure does not close the preview window.
    EXPECT_TRUE(form->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Cases, ExportFailure,
                         ::testing::Values(Failure{"PdfIntoALockedFolder", true, false},
                                           Failure{"EntryThatRefuses", false, true}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
