#pragma once
// The HTTP transport of the IDE's HTTP client and its update check: the network module's, loaded
// the first time it is wanted.
#include <QString>

#include "modules/network/network_transport.h"

namespace qiv {

// The network module's transport, loaded on first use; nullptr when the module cannot be loaded,
// with error() naming it.
HttpTransport* http_transport();
QString http_transport_error();

}  // namespace qiv
