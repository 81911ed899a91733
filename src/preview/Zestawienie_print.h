#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QFrame;
class QPushButton;
class QStatusBar;
class QTextBrowser;
class QToolButton;
class TPrintTarget;

// The HTML list window: shows a list document that another command composed,
// previews and prints it with a page footer of its own, and saves it as an
// ".htm" file. It knows nothing of parts or sheets; it receives the lines of
// a finished document and keeps them as they were given.
class TForm14 : public QDialog {
    Q_OBJECT
public:
    explicit TForm14(QWidget* parent = nullptr);

    // Takes the document over and shows it; loading again replaces both the
    // shown document and the kept lines. A null document empties the kept
    // lines and shows nothing new.
    void LoadHtml(std::unique_ptr<QStringList> lines);
    // The lines last loaded: what "save" writes.
    const QStringList& KeptDocument() const { return document_; }

    // Print preview, from which the user prints.
    void SpeedButton1Click();
    // Save as ".htm".
    void SpeedButton2Click();

    // Lays the kept document out on the target's pages, each with the footer
    // line: the window caption on the left, "Strona n z N" on the right.
    // Returns the number of pages printed; 0 when the target refused.
    int PrintDocument(TPrintTarget& target) const;

    // The save dialog: the chosen path, or an empty text when cancelled.
    using TSaveDialog = std::function<QString(QWidget* parent)>;
    static void SetSaveDialog(TSaveDialog dialog);
    // The print preview: gets the window and runs the preview of its pages.
    using TPreviewRunner = std::function<void(TForm14& window)>;
    static void SetPreviewRunner(TPreviewRunner runner);
    // Whether a printer is installed; without one the preview prints to a
    // PDF file. An empty function restores the system's printer list.
    static void SetPrinterQuery(std::function<bool()> query);

    // The path with its extension, if any, replaced by ".htm".
    static QString HtmPath(const QString& path);

    QWidget* Panel1 = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QFrame* Bevel1 = nullptr;
    QToolButton* SpeedButton2 = nullptr;
    QTextBrowser* wb1 = nullptr;
    QWidget* Panel2 = nullptr;
    QPushButton* Button1 = nullptr;
    QStatusBar* StatusBar1 = nullptr;

private:
    void createControls();
    void setCaptions();
    void runPreview();

    QStringList document_;
};

// Hands a finished document to a new list window with the given caption,
// shows it modally and destroys it when it closes.
void ShowHtmlList(std::unique_ptr<QStringList> document, const QString& caption, QWidget* owner);

// The window made at start-up; commands make their own.
extern TForm14* Form14;
