#pragma once
#include <QString>
#include <QStringList>

namespace qiv {

// The drawable fields of an R.java that aapt wrote (LF line ends on Linux, CR LF elsewhere: the
// text is split on LF and CRs dropped), trimmed, in order.
QStringList drawable_fields(const QString& r_java);

// The runtime R class: com.qiv.runtime.R marked @SimpleObject, each field @SimpleDataElement
// (CR LF line ends).
QString runtime_r_class(const QStringList& fields);

}  // namespace qiv
