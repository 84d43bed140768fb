#pragma once
#include <QString>

namespace qiv {

// The private copies of keystores this instance signs with (a release build's, the certificate
// viewer's, the protection queue's jobs'): each a file of its own, its owner's alone from its
// first byte, in the user's own folder under the system's temporary folder, which no other user
// may enter. Each is named after this process, so that what a killed instance left can be told
// from what a running one still uses; whoever makes a copy removes it when done.

// A new private copy of the keystore; empty when the keystore cannot be read or copied.
QString private_keystore_copy(const QString& keystore);

// Removes the copies of processes that no longer run (what killed instances left); those of
// running instances, this one's included, stay. Each program does it at start-up.
void remove_stale_keystore_copies();

}  // namespace qiv
