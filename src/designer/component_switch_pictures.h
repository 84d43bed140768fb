#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace qiv {

// The three pictures a new 开关 names (R.switch_on, R.switch_off, R.switch_slider), painted by
// the IDE itself: a blue and a light-grey pill-shaped track and a near-white knob with a soft
// shadow, anti-aliased on a transparent ground.
QStringList switch_picture_file_names();  // "switch_on.png", "switch_off.png", "switch_slider.png"
QByteArray switch_picture_png(const QString& file_name);  // empty for another name

// Writes each picture that is missing into <work folder>/res/drawable-hdpi, creating the folder
// when needed; a file already there is left as it is. Returns the names written. A picture that
// cannot be written is skipped: the component is made all the same.
QStringList write_missing_switch_pictures(const QString& work_folder);

}  // namespace qiv
