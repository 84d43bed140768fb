#pragma once
// Pieces that the request pipeline and the download share.
#include <QString>

#include "online/http_transport.h"

namespace qiv {

// The header text a request starts from: the object's default lines, then the six defaults and
// the Referer, each only when not yet present.
QString request_header_text(const QString& default_headers, const QString& referer);

// The lines "Name: value" of a header text as the request's headers (GBK bytes).
HttpHeaderList header_list(const QString& headers);

}  // namespace qiv
