#pragma once

// The wardrobe reader: scans the design products' document folders once for
// projects with built-in wardrobes while the wardrobe import window is
// shown, handing progress and, at its end, the project list to the window on
// the user-interface thread. It starts when made and is never restarted.

#include <QStringList>
#include <QThread>

#include <atomic>

class TBazyVN;
class TFormImportSzaf;

class TwczytajSzafyZlecenia : public QThread {
    Q_OBJECT
public:
    // Takes the base root folders as they stand now and starts.
    explicit TwczytajSzafyZlecenia(TBazyVN* module, TFormImportSzaf* window, QObject* parent = nullptr);
    ~TwczytajSzafyZlecenia() override;

    // The scan has ended, or the main window has told the reader to stop.
    bool IsTerminated() const { return terminated_; }
    // The main window's close: the reader stops before the next folder key.
    void Terminate();

signals:
    void ProgressShown(bool visible, int maximum);
    void ProgressStepped();
    void ProjectsRead();

protected:
    void run() override;

private:
    TBazyVN* module_;
    QStringList roots_;
    std::atomic<bool> terminated_{false};
};
