// Where printed pieces go and which part of the scene lands on which page. Pure geometry in
// millimetres: the print dialog measures its graphics items, hands their bounding rectangles in here
// and paints what comes back, converting through the printer's own resolution only at the end, so a
// strip of W mm comes out W mm wide on any device.
#ifndef JLPRINTPAGINATION_H
#define JLPRINTPAGINATION_H

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

class JLPrintPagination
{
public:
    struct Request
    {
        QSizeF paintSizeMM; // the area pieces are drawn into, without the margins
        QList<QRectF> piecesMM; // bounding rectangle of every piece in its own coordinates, in print order
        bool labelPrinter = false; // one page per piece, no gaps
        bool samePage = false; // cut pieces wider than the page into slices placed like pieces
        bool noGaps = false;
        bool diagonal = false;
        bool overview = false;
        double pageOverlap = 0.8; // how far one slice advances on the next, as a share of the page width
        int pageFrom = 0; // both 0: every page
        int pageTo = 0;
    };

    // One graphics item in the scene: a copy of piece number `piece` placed at positionMM.
    struct Placement
    {
        int piece = 0;
        QPointF positionMM;
    };

    // One printed page: sourceMM of the scene is drawn into targetMM of the paint area (same size, so
    // at true scale, except the overview, which is scaled keeping the aspect ratio). A diagonal page
    // shifts the painter right by shiftXMM, then rotates it by rotationDegrees.
    struct Page
    {
        int number = 0;
        QRectF targetMM;
        QRectF sourceMM;
        double shiftXMM = 0.0;
        double rotationDegrees = 0.0;
    };

    struct Result
    {
        QList<Placement> placements;
        QRectF sceneRectMM;
        QList<QRectF> pageRectsMM;
        QList<Page> pages; // the pages to paint, in order; a new sheet goes between each two
        int pageCount = 0; // pages of the whole job, also those outside the range
    };

    static Result paginate(const Request &request);

private:
    struct Layout;

    static bool isUsable(const Request &request);
    static void placePieces(const Request &request, Layout &layout, Result &result);
    static void placeSlices(const Request &request, int piece, Layout &layout, Result &result);
    static void placeOne(const Request &request, int piece, const QPointF &at, double recordedWidth, Layout &layout,
                         Result &result);
    static void groupPages(const Request &request, const Layout &layout, Result &result);
    static void overviewPage(const Request &request, Result &result);
    static void cutPages(const Request &request, Result &result);
    static void addPage(const Request &request, int number, const QRectF &target, const QRectF &source, Result &result);
};

#endif // JLPRINTPAGINATION_H
