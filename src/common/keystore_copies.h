#pragma once
#include <QString>

namespace qiv {

// The private copies of keystores this instance signs with (a release build's, the certificate
// viewer's, the protection queue's jobs'): each a file of its own, its owner's alone from its
// first byte, in a folder of the user's own that no other user may enter: qiv-keystores in the
// user's runtime folder (XDG_RUNTIME_DIR, an absolute path), or, where there is none, qiv-keystores-<uid> in the
// system's temporary folder. The folder is used only when it is a real folder (no link), the
// user's, and closed to others (one of the user's own left open to others is closed first).
// Each copy is named after this process, which holds a lock beside them (copies-<process
// id>.lock) from its first copy to its end, so that what a killed instance left can be told from
// what a running one still uses; whoever makes a copy removes it when done.

// A new private copy of the keystore; empty when the keystore cannot be read or copied, with
// what failed (the keystore, the folder and why, or the copy) in error.
QString private_keystore_copy(const QString& keystore, QString* error = nullptr);

// Removes the copies whose instance no longer holds its lock (what killed instances left, also
// when their number now belongs to another process) and the locks of instances that no longer
// run; those of running instances, this one's included, stay. Each program does it at start-up.
void remove_stale_keystore_copies();

}  // namespace qiv
