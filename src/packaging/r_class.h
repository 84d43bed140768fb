#pragma once
#include <QString>
#include <QStringList>

namespace qiv {

// The drawable fields of an R.java that aapt wrote (LF line ends on Linux, CR LF elsewhere: the
// text is split on LF and CRs dropped), trimmed, in order.
QStringList drawable_fields(const QString& r_java);

// A pane line for each file of the res folder whose name the resource compiler or the R class
// refuses (is_buildable_res_name), naming it as "res/<folder>/<name>"; the values folders, which
// the build writes itself, are not looked at. Empty when every name is taken.
QString refused_resource_name_lines(const QString& res_folder);

// The runtime R class: com.qiv.runtime.R marked @SimpleObject, each field @SimpleDataElement
// (CR LF line ends).
QString runtime_r_class(const QStringList& fields);

}  // namespace qiv
