/*
 * Hands out one HTTP transport for the whole process: the first call looks up the module's entry
 * function and runs it, and the static keeps the outcome, a null one included.
 */
#include "online/http_transport.h"

#include <QDebug>

#include "common/lazy_library.h"

namespace qiv {

namespace {
LazyLibrary& network_module() { return LazyLibrary::module(QString::fromLatin1(kNetworkModule)); }
}  // namespace

HttpTransport* http_transport() {
    static HttpTransport* const transport = [] {
        auto* entry = network_module().function<HttpTransportEntry>(kHttpTransportEntry);
        if (!entry) qWarning().noquote() << network_module().error();
        return entry ? entry() : nullptr;
    }();
    return transport;
}

QString http_transport_error() { return network_module().error(); }

}  // namespace qiv
