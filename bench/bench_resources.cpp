// Opening the picture manager over a project whose res/drawable holds 2,000 pictures (PNG,
// 64 x 64), from the dialog's construction to its first paint, against its floor: the folder's
// listing alone plus 2,000 rows put into a bare QTreeWidget. Previews are made only for the row
// shown. Prints the minimum and median of each in milliseconds.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "dialogs/resource_manager_dialog.h"

using namespace qiv;

namespace {

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/res/drawable");
    QDir().mkpath(folder);
    QImage image(64, 64, QImage::Format_ARGB32);
    image.fill(Qt::darkCyan);
    for (int i = 0; i < 2000; ++i) image.save(folder + QStringLiteral("/pic_%1.png").arg(i, 4, 10, QLatin1Char('0')));
    const int runs = 15;
    std::vector<double> dialog_times, floor_times;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        {
            ResourceManagerDialog dialog(resource_dialog_spec(ResourceDialogKind::Pictures), dir.path(), {}, nullptr, 2);
            dialog.show();
            dialog.repaint();
            app.processEvents();
        }
        dialog_times.push_back(timer.nsecsElapsed() / 1e6);
        timer.restart();
        {
            QTreeWidget list;
            const QStringList names = QDir(folder).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
            QList<QTreeWidgetItem*> items;
            for (const QString& n : names) items << new QTreeWidgetItem(QStringList{n});
            list.addTopLevelItems(items);
            list.show();
            list.repaint();
            app.processEvents();
        }
        floor_times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::printf("picture manager, 2000 pictures: min %.1f ms, median %.1f ms\n",
                *std::min_element(dialog_times.begin(), dialog_times.end()), median(dialog_times));
    std::printf("floor (listing + bare list):    min %.1f ms, median %.1f ms\n",
                *std::min_element(floor_times.begin(), floor_times.end()), median(floor_times));
    return 0;
}
