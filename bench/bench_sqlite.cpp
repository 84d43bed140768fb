// The database editor over a table of 100,000 rows: opening the file until the grid has painted
// its first page, and saving one edited row; each beside its floor. The open's floor does the
// same visible work with nothing of the editor: the bare SQLite calls (count and the first page)
// into a plain table model, painted by a QTableView of the same size. Both opens end painted:
// when a pass of the event loop paints nothing more (the views lay their rows and headers out in
// a later pass than the one that filled them), and the display server has drawn it. The save's
// floor is one bound UPDATE by rowid. The two sides take turns; prints medians and the median of
// the ratios.
//
// Run it under xvfb-run with a window manager (or with QT_QPA_PLATFORM=offscreen).
#include <QAbstractTableModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <sqlite3.h>
#include <vector>

#include "bench_first_paint.h"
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

// The floor's grid: the first page of rows as texts, nothing else.
class PlainRows : public QAbstractTableModel {
public:
    QStringList header;
    QList<QStringList> rows;
    void reset(QStringList h, QList<QStringList> r) {
        beginResetModel();
        header = std::move(h);
        rows = std::move(r);
        endResetModel();
    }
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(rows.size()); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(header.size()); }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
        return rows[index.row()][index.column()];
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
        return header.value(section);
    }
};

// The floor of showing the first page: open, count, read the first page of rows into the plain
// model, and the view painted.
void bare_first_page(const QString& path, PlainRows& model, QTableView& view) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(db, "SELECT count(*) FROM 成绩", nullptr, nullptr, nullptr);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT rowid, * FROM 成绩 ORDER BY rowid LIMIT 256", -1, &s, nullptr);
    QStringList header{QString()};
    for (int k = 1; k < sqlite3_column_count(s); ++k) header << QString::fromUtf8(sqlite3_column_name(s, k));
    QList<QStringList> rows;
    while (sqlite3_step(s) == SQLITE_ROW) {
        QStringList row{QString()};
        for (int k = 1; k < sqlite3_column_count(s); ++k)
            row << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, k)), sqlite3_column_bytes(s, k));
        rows << row;
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    model.reset(header, rows);
    view.setColumnWidth(0, 30);
    process_until_painted();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/bench.db");
    make_database(path);

    // The floor's window: a grid of the size of the editor's grid on its tables page, shown
    // before the clock starts as the editor's window is.
    qiv::SqliteEditorWindow sizing;
    sizing.setAttribute(Qt::WA_DeleteOnClose, false);
    sizing.move(0, 0);
    sizing.show_tables_page();
    sizing.show();
    (void)QTest::qWaitForWindowExposed(&sizing);
    process_until_painted();
    const QSize grid_size = sizing.grid()->size();
    sizing.hide();
    if (grid_size.height() < 200) {
        std::fprintf(stderr, "the editor's grid was not laid out (%dx%d)\n", grid_size.width(), grid_size.height());
        return 1;
    }

    std::vector<double> open_times, floor_times, ratios;
    for (int run = 0; run < kOpenRuns; ++run) {
        PlainRows rows;
        QTableView plain;
        plain.setModel(&rows);
        plain.verticalHeader()->hide();
        plain.resize(grid_size);
        // One above the other, so that neither window covers the other.
        plain.move(0, sizing.frameGeometry().bottom() + 8);
        plain.show();
        qiv::SqliteEditorWindow window;
        window.setAttribute(Qt::WA_DeleteOnClose, false);
        window.move(0, 0);
        window.show();
        // Both windows mapped and painted before the clock starts.
        if (!QTest::qWaitForWindowExposed(&plain) || !QTest::qWaitForWindowExposed(&window))
            std::fprintf(stderr, "a window was not exposed\n");
        process_until_painted();
        const auto editor = [&] {
            open_times.push_back(elapsed_ms([&] {
                window.open_database_file(path, false);
                process_until_painted();
            }));
        };
        const auto floor = [&] { floor_times.push_back(elapsed_ms([&] { bare_first_page(path, rows, plain); })); };
        if (run % 2 == 0) {
            floor();
            editor();
        } else {
            editor();
            floor();
        }
        ratios.push_back(open_times.back() / floor_times.back());
        if (window.model().rowCount() != qiv::SqliteTableModel::kFetchPage || rows.rowCount() != qiv::SqliteTableModel::kFetchPage) {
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
    std::printf("open and paint the first page: median %.2f ms (floor: bare SQLite count + first page painted by a "
                "plain QTableView %.2f ms; %.2fx, median of the runs' ratios %.2fx); target < 200 ms\n",
                median(open_times), median(floor_times), median(open_times) / median(floor_times), median(ratios));
    std::printf("save one row: median %.3f ms, worst %.3f ms (floor: one bound UPDATE %.3f ms); target < 5 ms\n",
                median(save_times), *std::max_element(save_times.begin(), save_times.end()), median(update_floor));
    std::printf("insert a row into the 100,000 (reads the remaining rows first): %.1f ms\n", insert_ms);
    return 0;
}
