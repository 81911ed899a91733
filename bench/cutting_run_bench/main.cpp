// The cutting run's layout of 300 pieces in three materials on 2800 x 2070
// sheets with the engine's full budget (12 s per engine run): how long the
// run takes, how often the progress bar moves, and the longest time the
// message loop did not run (how long the window would not answer).
//
// cutting_run_bench [rounds]
#include "KitchenParts.h"
#include "Optimization2dx_module.h"
#include "Rozkroj.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;

    std::printf("round  seconds  sheets  placed  bar-moves  longest-loop-gap-ms\n");
    for (int round = 0; round < rounds; ++round) {
        TModuleOpt2DX adapter(CreateOptimizationEngine());
        QWidget window;
        QProgressBar bar(&window);
        adapter.ProgressBar = &bar;
        int barMoves = 0;
        QObject::connect(&bar, &QProgressBar::valueChanged, [&barMoves] { ++barMoves; });
        QElapsedTimer sinceTurn;
        qint64 longestGap = 0;
        QTimer turns;
        turns.setInterval(0);
        QObject::connect(&turns, &QTimer::timeout,
                         [&] { longestGap = std::max(longestGap, sinceTurn.restart()); });

        const ListaFormatek project = ThreeHundredParts(20261217u + uint32_t(round));
        ListaArkuszy source;
        for (const char* material : {"Biały", "Dąb", "Grafit"})
            source.Add(QStringLiteral("Płyta"), 2800, 2070, 30, 0, QString::fromUtf8(material), true, false);
        source.SetMarginsAll(10, 10, 10, 10);
        TCuttingRunOptions options;
        options.MaterialControl = true;
        options.Kerf = 4.0f;
        ListaArkuszy results;
        ListaFormatek runParts;

        QElapsedTimer clock;
        clock.start();
        sinceTurn.start();
        turns.start();
        LayOutParts(project, source, options, adapter, {}, results, runParts);
        turns.stop();
        const double seconds = double(clock.elapsed()) / 1000.0;
        longestGap = std::max(longestGap, sinceTurn.elapsed());

        int placed = 0;
        for (const arkusz& sheet : results.Sheets)
            placed += sheet.PlacedParts ? sheet.PlacedParts->Count() : 0;
        std::printf("%5d  %7.2f  %6d  %6d  %9d  %19lld\n", round, seconds, results.Count(), placed, barMoves,
                    static_cast<long long>(longestGap));
    }
    return 0;
}
