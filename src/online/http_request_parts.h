#pragma once
// Pieces that the request pipeline and the download share.
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QString>

namespace qiv {

// The header text a request starts from: the object's default lines, then the six defaults and
// the Referer, each only when not yet present.
QString request_header_text(const QString& default_headers, const QString& referer);

// The lines "Name: value" of a header text as the request's headers (GBK bytes).
void apply_header_text(QNetworkRequest& request, const QString& headers);

// A network failure, as against an HTTP error status whose body is still the reply.
inline bool is_transport_error(QNetworkReply::NetworkError error) {
    return error != QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied;
}

// Our own redirects and cookies: Qt's cookie jar is neither read nor filled, nothing is cached.
void prepare_request(QNetworkRequest& request);

}  // namespace qiv
