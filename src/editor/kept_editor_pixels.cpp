#include "editor/kept_editor_pixels.h"

#include <Qsci/qsciscintillabase.h>

#include <QBackingStore>
#include <QMoveEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <cmath>
#include <cstring>

namespace qiv {

namespace {
using B = QsciScintillaBase;

QRect in_device_pixels(const QRect& r, int ratio) { return {r.topLeft() * ratio, r.size() * ratio}; }
}  // namespace

KeptEditorPixels::KeptEditorPixels(QsciScintillaBase& editor) : QObject(&editor), m_editor(editor)
{
    connect(&editor, &B::SCN_PAINTED, this, [this] { m_painted = true; });
}

void KeptEditorPixels::watch_cover(QWidget* cover)
{
    if (m_cover) m_cover->removeEventFilter(this);
    m_cover = cover;
    if (cover) cover->installEventFilter(this);
}

bool KeptEditorPixels::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_cover) return false;
    switch (event->type()) {
    case QEvent::Move:
        if (m_cover->isVisible()) {
            const auto* move = static_cast<QMoveEvent*>(event);
            uncover(QRect(move->oldPos(), m_cover->size()), QRect(move->pos(), m_cover->size()));
        }
        break;
    case QEvent::Resize:
        if (m_cover->isVisible())
            uncover(QRect(m_cover->pos(), static_cast<QResizeEvent*>(event)->oldSize()), m_cover->geometry());
        break;
    case QEvent::Hide: uncover(m_cover->geometry(), QRect()); break;
    default: break;
    }
    return false;
}

// Rectangles in the cover's parent; what they uncover is noted in the window.
void KeptEditorPixels::uncover(const QRect& was, const QRect& is)
{
    const QWidget* area = m_editor.viewport();
    const QWidget* parent = m_cover->parentWidget();
    if (!parent || parent->window() != area->window()) return;
    const QPoint to_window = parent->mapTo(parent->window(), QPoint());
    const QPoint origin = area->mapTo(area->window(), QPoint());
    const QRect editor(origin, area->size());
    const QRect old_place = was.translated(to_window);
    m_uncovered += (QRegion(old_place) - QRegion(is.translated(to_window))) & editor;
    // A line that changed under the cover shows it beside the cover, at the editor's left or
    // right edge; one the cover hid at an edge as well may have changed unseen.
    const QRect over = (old_place & editor).translated(-origin);
    if (!over.isEmpty() && (over.left() == 0 || over.right() == area->width() - 1))
        m_kept -= QRect(0, over.top(), area->width(), over.height());
}

// The image the editor is painted into when it paints on the screen; null for a paint
// elsewhere (a grab) and for a screen whose pixels this does not keep.
QImage* KeptEditorPixels::shown_pixels(QPaintDevice* device) const
{
    const QWidget* area = m_editor.viewport();
    QBackingStore* store = area->window()->backingStore();
    if (!device || !store || device != store->paintDevice() || device->devType() != QInternal::Image) return nullptr;
    if (area->internalWinId() || area->nativeParentWidget() != area->window()) return nullptr;
    auto* image = static_cast<QImage*>(device);
    const qreal ratio = image->devicePixelRatio();
    return image->depth() == 32 && ratio == std::floor(ratio) ? image : nullptr;
}

// Scintilla paints the whole editor again when it scrolls; were it to move the pixels instead,
// those kept would stand elsewhere.
void KeptEditorPixels::follow_scroll()
{
    const int first = int(m_editor.SendScintilla(B::SCI_GETFIRSTVISIBLELINE));
    const int x = int(m_editor.SendScintilla(B::SCI_GETXOFFSET));
    if (first == m_first_line && x == m_x_offset) return;
    m_kept = QRegion();
    m_first_line = first;
    m_x_offset = x;
}

void KeptEditorPixels::keep(const QImage& shown, const QRegion& painted)
{
    const QWidget* area = m_editor.viewport();
    const int ratio = int(shown.devicePixelRatio());
    const QPoint at = area->mapTo(area->window(), QPoint()) * ratio;
    const size_t bytes = size_t(m_pixels.depth() / 8);
    for (const QRect& r : painted) {
        const QRect to = in_device_pixels(r, ratio) & m_pixels.rect();
        const QRect from = to.translated(at);
        if (!shown.rect().contains(from)) {
            m_kept -= r;
            continue;
        }
        for (int y = 0; y < to.height(); ++y)
            std::memcpy(m_pixels.scanLine(to.y() + y) + size_t(to.x()) * bytes,
                        shown.constScanLine(from.y() + y) + size_t(from.x()) * bytes, size_t(to.width()) * bytes);
        m_kept += r;
    }
}

void KeptEditorPixels::paint(QPaintEvent* event, const std::function<void(QPaintEvent*)>& paint_editor)
{
    QWidget* area = m_editor.viewport();
    QPainter painter(area);
    QImage* shown = shown_pixels(painter.paintEngine() ? painter.paintEngine()->paintDevice() : nullptr);
    if (!shown) {
        painter.end();
        paint_editor(event);
        return;
    }
    const int ratio = int(shown->devicePixelRatio());
    const QSize size = area->size();
    if (m_pixels.size() != size * ratio || m_pixels.format() != shown->format()) {
        m_pixels = QImage(size * ratio, shown->format());
        m_pixels.setDevicePixelRatio(ratio);
        m_kept = QRegion();
    }
    follow_scroll();
    const QRegion region = event->region();
    const QPoint origin = area->mapTo(area->window(), QPoint());
    const QRegion uncovered = m_uncovered.translated(-origin);
    m_uncovered -= region.translated(origin);
    for (const QRect& r : region)
        if (!QRegion(r).subtracted(uncovered).isEmpty()) m_kept -= QRect(0, r.top(), size.width(), r.height());
    const QRegion from_kept = region & uncovered & m_kept;
    // Each rectangle is drawn under a clip of its own: the raster engine blits an image only
    // under a rectangular clip, and under the event's region takes a path many times slower.
    for (const QRect& r : from_kept) {
        painter.setClipRect(r);
        painter.drawImage(r, m_pixels, in_device_pixels(r, ratio));
    }
    painter.end();
    const QRegion rest = region - from_kept;
    m_painted = false;
    if (from_kept.isEmpty()) {
        paint_editor(event);
    } else {
        QPaintEvent reduced(rest);
        paint_editor(&reduced);
    }
    if (m_painted) keep(*shown, rest);
    else m_kept -= rest;
}

}  // namespace qiv
