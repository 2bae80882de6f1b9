/*
 * Turns a list of piece rectangles into placements, a scene rectangle and printable pages, in
 * steps that share one Layout. Pieces are stacked top to bottom with an optional gap. Consecutive
 * stacked extents are grouped by height into page rectangles. Those become either one scaled
 * overview page or page-sized windows, and wider ones are cut horizontally with overlap. Pages
 * outside pageFrom..pageTo are still numbered and counted but not emitted. An unusable request
 * gives an empty Result.
 */
#include "jlprintpagination.h"

#include <QtMath>

#include <algorithm>
#include <cmath>

namespace {

constexpr double gapMM = 10.0;
constexpr double firstTopMM = 1.0;
// A narrower or lower paint area is a margin mistake; slicing onto it would only make endless pages.
constexpr double minimumPaintMM = 1.0;
// Bounds the slices of one piece, so an absurdly wide piece cannot exhaust memory.
constexpr int maximumSlicesPerPiece = 1000;
// Room around the overview, so the outermost lines are not clipped at the page edge.
constexpr double overviewBorderMM = 0.5;

bool isFiniteRect(const QRectF &rect)
{
    return std::isfinite(rect.x()) && std::isfinite(rect.y()) && std::isfinite(rect.width())
        && std::isfinite(rect.height());
}

bool isPageDrawn(const JLPrintPagination::Request &request, int number)
{
    // Both zero means no range. For example, pageFrom 2 and pageTo 3 emit only pages 2 and 3.
    if (request.pageFrom == 0 && request.pageTo == 0)
        return true;
    return request.pageFrom <= number && number <= request.pageTo;
}

} // namespace

struct JLPrintPagination::Layout
{
    // Space in mm below each stacked piece.
    double gap = 0.0;
    // Running top of the next piece to place.
    double y = 0.0;
    // Smallest piece origins seen, so page and scene rectangles cover coordinates below zero.
    double minX = 0.0;
    double minY = 0.0;
    double maxW = 0.0;
    // One top per placement, in step with extents.
    QList<double> tops;
    QList<QSizeF> extents; // recorded width, height with the gap below
};

JLPrintPagination::Result JLPrintPagination::paginate(const Request &request)
{
    Result result;
    if (!isUsable(request))
        return result;
    Layout layout;
    placePieces(request, layout, result);
    groupPages(request, layout, result);
    if (request.overview)
        overviewPage(request, result);
    else
        cutPages(request, result);
    return result;
}

bool JLPrintPagination::isUsable(const Request &request)
{
    const QSizeF &paint = request.paintSizeMM;
    // The overlap must lie in (0, 1], because slices advance by pageWidth times the overlap. At
    // zero they would not move until the slice cap.
    return std::isfinite(paint.width()) && std::isfinite(paint.height()) && paint.width() >= minimumPaintMM
        && paint.height() >= minimumPaintMM && std::isfinite(request.pageOverlap) && request.pageOverlap > 0.0
        && request.pageOverlap <= 1.0;
}

void JLPrintPagination::placePieces(const Request &request, Layout &layout, Result &result)
{
    // Label printers and No Gaps stack pieces edge to edge. Otherwise pieces sit 10 mm apart and
    // the first starts 1 mm down.
    layout.gap = (request.labelPrinter || request.noGaps) ? 0.0 : gapMM;
    layout.y = layout.gap > 0.0 ? firstTopMM : 0.0;
    for (int piece = 0; piece < request.piecesMM.size(); ++piece) {
        const QRectF &bounds = request.piecesMM.at(piece);
        if (!isFiniteRect(bounds))
            continue;
        if (request.samePage && !request.labelPrinter) {
            placeSlices(request, piece, layout, result);
            continue;
        }
        placeOne(request, piece, QPointF(0.0, layout.y), bounds.width(), layout, result);
        layout.maxW = std::max(layout.maxW, bounds.width());
    }
    // y ends one gap past the last piece, so the gap is taken back. For example, pieces 30 and 40
    // mm high give y = 1+30+10+40+10 = 91, and bottom = 81.
    const double bottom = layout.y > 0.0 ? layout.y - layout.gap : layout.y;
    result.sceneRectMM = QRectF(layout.minX, layout.minY, layout.maxW, bottom);
}

// Every slice is the whole piece shifted left, so the page-wide window at the left shows its next part.
void JLPrintPagination::placeSlices(const Request &request, int piece, Layout &layout, Result &result)
{
    const double pageWidth = request.paintSizeMM.width();
    const double width = request.piecesMM.at(piece).width();
    double x = 0.0;
    for (int slice = 1;; ++slice) {
        // Each slice records the page width, so its page rectangle is never wider than the page.
        placeOne(request, piece, QPointF(x, layout.y), pageWidth, layout, result);
        // Page 200, piece 450, overlap 0.8: x goes 0, -160, -320. The third slice leaves 130 mm,
        // which fits, so there are three slices.
        if (!(width + x > pageWidth) || slice >= maximumSlicesPerPiece)
            return;
        x -= pageWidth * request.pageOverlap;
    }
}

void JLPrintPagination::placeOne(const Request &request, int piece, const QPointF &at, double recordedWidth,
                                 Layout &layout, Result &result)
{
    const QRectF &bounds = request.piecesMM.at(piece);
    result.placements.append({piece, at});
    layout.tops.append(at.y());
    // Every placement, slices included, takes the piece's full height, so slices stack vertically
    // like pieces.
    layout.y += bounds.height();
    layout.minX = std::min(layout.minX, bounds.x());
    layout.minY = std::min(layout.minY, bounds.y());
    layout.extents.append(QSizeF(recordedWidth, bounds.height() + layout.gap));
    layout.y += layout.gap;
}

// Consecutive pieces share a page while they fit by height; a piece is never split in height.
void JLPrintPagination::groupPages(const Request &request, const Layout &layout, Result &result)
{
    const bool together = !request.labelPrinter && !request.diagonal;
    const double pageHeight = request.paintSizeMM.height();
    const int count = layout.extents.size();
    int first = 0;
    while (first < count) {
        double width = layout.extents.at(first).width();
        double height = layout.extents.at(first).height();
        int next = first + 1;
        // The comparison is strict, so a group stays shorter than the page. A single piece taller
        // than the page still gets its own rectangle. Label and diagonal modes make one rectangle
        // per placement.
        while (together && next < count && pageHeight > height + layout.extents.at(next).height()) {
            width = std::max(width, layout.extents.at(next).width());
            height += layout.extents.at(next).height();
            ++next;
        }
        result.pageRectsMM.append(QRectF(layout.minX, layout.tops.at(first) + layout.minY, width, height));
        first = next;
    }
}

void JLPrintPagination::overviewPage(const Request &request, Result &result)
{
    if (result.placements.isEmpty())
        return;
    // The whole scene plus a 0.5 mm border is fitted into the full paint area.
    const QRectF source
        = result.sceneRectMM.adjusted(-overviewBorderMM, -overviewBorderMM, overviewBorderMM, overviewBorderMM);
    result.pages.append({1, QRectF(QPointF(0.0, 0.0), request.paintSizeMM), source, 0.0, 0.0});
    result.pageCount = 1;
}

void JLPrintPagination::cutPages(const Request &request, Result &result)
{
    const double pageWidth = request.paintSizeMM.width();
    const double pageHeight = request.paintSizeMM.height();
    int number = 1;
    for (const QRectF &rect : std::as_const(result.pageRectsMM)) {
        // A diagonal page keeps the full size because it is rotated. Otherwise the window is
        // clipped to the page.
        const double width = request.diagonal ? rect.width() : std::min(rect.width(), pageWidth);
        const double height = request.diagonal ? rect.height() : std::min(rect.height(), pageHeight);
        const QRectF target(0.0, 0.0, width, height);
        QRectF source(rect.x(), rect.y(), width, height);
        if (!request.diagonal && rect.width() > pageWidth) {
            double offset = 0.0;
            // Width 450, page 200, overlap 0.8: the offsets are 0, 160, then min(320, 250) = 250.
            // The loop stops because 450 - 250 is not over 200. The final page starts at 250, so
            // its right edge meets the rectangle's.
            for (int slice = 1; rect.width() - offset > pageWidth && slice < maximumSlicesPerPiece; ++slice) {
                addPage(request, number++, target, source, result);
                offset = std::min(offset + pageWidth * request.pageOverlap, rect.width() - pageWidth);
                source.moveLeft(rect.x() + offset);
            }
        }
        addPage(request, number++, target, source, result);
    }
    // Counts every numbered page, including those addPage skipped.
    result.pageCount = number - 1;
}

void JLPrintPagination::addPage(const Request &request, int number, const QRectF &target, const QRectF &source,
                                Result &result)
{
    if (!isPageDrawn(request, number))
        return;
    Page page {number, target, source, 0.0, 0.0};
    if (request.diagonal) {
        // Lays the piece along the page diagonal, from top left to bottom right.
        const double pageWidth = request.paintSizeMM.width();
        const double pageHeight = request.paintSizeMM.height();
        page.shiftXMM = target.height() * 0.5;
        // The angle of the page diagonal. A 297 by 210 area gives asin(210/363.7), about 35.26
        // degrees.
        page.rotationDegrees
            = qRadiansToDegrees(std::asin(pageHeight / std::sqrt(pageWidth * pageWidth + pageHeight * pageHeight)));
    }
    result.pages.append(page);
}
