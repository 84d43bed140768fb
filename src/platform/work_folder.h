#pragma once
#include <QDateTime>
#include <QString>

namespace qiv {

// The stamp of a working folder: year, month, day, hour, minute and second of the local time,
// each as a decimal number without leading zeros, run together (5 January 2024, 09:03:07 gives
// "202415937").
QString make_work_stamp(const QDateTime& when = QDateTime::currentDateTime());

// Creates a fresh working folder <parent>/<stamp> (the parent is created when missing). Stamps
// repeat (two instances in the same second, 1 November and 11 January), so a folder that already
// exists is never reused: the stamp gets "_2", "_3", ... until a new folder could be made.
// Returns the folder's path ("/" separated, no trailing "/") and sets *final_stamp, or returns
// an empty text when no folder could be created.
// The process owns the folder from before it exists until remove_work_folder or its end: a lock
// file <parent>/.owners/<stamp>.lock tells the other instances (Qiv and libsmith alike), and
// one whose process is gone tells that the folder and its <stamp>.zip belong to nobody.
QString create_work_folder(const QString& parent, const QString& stamp, QString* final_stamp = nullptr);

// Deletes a working folder with its contents and gives up its ownership.
void remove_work_folder(const QString& folder);

class InstanceRegistry;

// What killed instances left in the workspace: their archive parts (as below), and each
// working folder <stamp> and archive <stamp>.zip that no running instance owns. What this or
// another running instance owns stays. Returns the number of files and folders removed.
int remove_orphaned_work_files(const QString& workspace, const InstanceRegistry& instances);

// Removes the archive parts (<stamp>.zip.part-<process id>-*) that saves killed half-way left
// in the workspace folder: each whose writing process does not hold the owner lock of working
// folder <stamp> (it no longer runs, or its number now belongs to another process), and one that
// names no process only while no other instance runs. Parts of saves under way in running
// instances stay.
// Returns the number of files removed.
int remove_orphaned_archive_parts(const QString& workspace, const InstanceRegistry& instances);

}  // namespace qiv
