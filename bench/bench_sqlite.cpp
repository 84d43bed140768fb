// The database editor over a table of 100,000 rows: opening the file until the grid has painted
// its first page, and saving one edited row; each beside its floor, the bare SQLite calls the
// step cannot do without (count and first page / one bound UPDATE by rowid). Prints medians.
//
// Run it with QT_QPA_PLATFORM=offscreen or under xvfb-run.
#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <sqlite3.h>
#include <vector>

#include "dialogs/sqlite_editor_window.h"

namespace {

constexpr int kRows = 100000;
constexpr int kOpenRuns = 15;
constexpr int kSaveRuns = 200;

double median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

double elapsed_ms(const std::function<void()>& work) {
    QElapsedTimer t;
    t.start();
    work();
    return double(t.nsecsElapsed()) / 1e6;
}

void make_database(const QString& path) {
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    sqlite3_exec(db,
                 "CREATE TABLE 成绩 (编号 INTEGER PRIMARY KEY AUTOINCREMENT, 姓名 TEXT, 分数 INTEGER, 备注 TEXT);"
                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
                 "INSERT INTO 成绩 (姓名, 分数, 备注) SELECT '学生' || i, i % 100, '第' || i || '行的备注' FROM n;",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// The floor of showing the first page: open, count, read the first page of rows.
void bare_first_page(const QString& path) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(db, "SELECT count(*) FROM 成绩", nullptr, nullptr, nullptr);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT rowid, * FROM 成绩 ORDER BY rowid LIMIT 256", -1, &s, nullptr);
    while (sqlite3_step(s) == SQLITE_ROW)
        for (int k = 0; k < 5; ++k) sqlite3_column_text(s, k);
    sqlite3_finalize(s);
    sqlite3_close(db);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/bench.db");
    make_database(path);

    std::vector<double> open_times, floor_times;
    for (int run = 0; run < kOpenRuns; ++run) {
        floor_times.push_back(elapsed_ms([&] { bare_first_page(path); }));
        qiv::SqliteEditorWindow window;
        window.setAttribute(Qt::WA_DeleteOnClose, false);
        window.show();
        QApplication::processEvents();
        open_times.push_back(elapsed_ms([&] {
            window.open_database_file(path, false);
            window.grid()->viewport()->repaint();
        }));
        if (window.model().rowCount() != qiv::SqliteTableModel::kFetchPage) {
            std::fprintf(stderr, "the first page was not shown\n");
            return 1;
        }
    }

    qiv::SqliteEditorWindow window;
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.show();
    window.open_database_file(path, false);
    qiv::SqliteTableModel& model = window.model();
    window.grid()->setCurrentIndex(model.index(10, 2));
    std::vector<double> save_times;
    for (int run = 0; run < kSaveRuns; ++run) {
        model.setData(model.index(10, 2), QStringLiteral("改名%1").arg(run), Qt::EditRole);
        save_times.push_back(elapsed_ms([&] { window.save_row(); }));
    }
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    std::vector<double> update_floor;
    for (int run = 0; run < kSaveRuns; ++run) {
        const QByteArray value = QStringLiteral("直接%1").arg(run).toUtf8();
        update_floor.push_back(elapsed_ms([&] {
            sqlite3_stmt* s = nullptr;
            sqlite3_prepare_v2(db, "UPDATE 成绩 SET 姓名 = ? WHERE rowid = ?", -1, &s, nullptr);
            sqlite3_bind_text(s, 1, value.constData(), int(value.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int64(s, 2, 11);
            sqlite3_step(s);
            sqlite3_finalize(s);
        }));
    }
    sqlite3_close(db);
    // A new row comes after the last record, so the rest of the table is read first.
    const double insert_ms = elapsed_ms([&] { window.insert_row(); });

    std::printf("rows: %d\n", kRows);
    std::printf("open and show the first page: median %.2f ms (floor: bare SQLite count + first page %.2f ms); target < 200 ms\n",
                median(open_times), median(floor_times));
    std::printf("save one row: median %.3f ms, worst %.3f ms (floor: one bound UPDATE %.3f ms); target < 5 ms\n",
                median(save_times), *std::max_element(save_times.begin(), save_times.end()), median(update_floor));
    std::printf("insert a row into the 100,000 (reads the remaining rows first): %.1f ms\n", insert_ms);
    return 0;
}
