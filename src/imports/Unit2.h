#pragma once

// The order reader: reads every order source once into the order import
// window's list while the window is shown, handing rows and progress to the
// user-interface thread. It starts when made and is never restarted.

#include "Modul_bazvn.h"

#include <QPointer>
#include <QThread>

#include <atomic>

class TImpZlec;

class TwczytajZlecenia : public QThread {
    Q_OBJECT
public:
    // Takes the order sources and the bases as they stand now and starts.
    explicit TwczytajZlecenia(TBazyVN* module, TImpZlec* window, QObject* parent = nullptr);
    ~TwczytajZlecenia() override;

    // The reading has ended, or the main window has told the reader to stop.
    bool IsTerminated() const { return terminated_; }
    // The main window's close: the reader stops at its next look at the
    // closing flag.
    void Terminate();

protected:
    void run() override;

private:
    TBazyVN* module_;
    TImpZlec* window_;
    TBazyVN::TOrderReading from_;
    std::atomic<bool> terminated_{false};
};
