#pragma once
#include <QFont>

namespace qiv {

// The font with only the families it names that are installed, in their order (all of them
// when none is). A font renders in the first family installed; each family named that is not
// installed costs a fallback search through every font of the system at its first use for each
// script, which start-up does not pay for.
QFont with_installed_families(QFont font);

// The application's font made from the platform's: Chinese text renders through the platform's
// CJK fonts behind the style's own (the program sets it; the build paints the splash in it).
QFont application_font(const QFont& platform_font);

}  // namespace qiv
