#include "nelvox/platform/graphics/qt/glyphs.h"

#include "nelvox/platform/automation/error.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QtMath>

#include <numeric>

namespace nelvox {
namespace {

constexpr int defaultPixelSize = 13;
constexpr int maxPixelSize = 1024;
constexpr int charactersPerTab = 8;
constexpr double positionStep = 0.25;

// With this much of a face's leading above its letters, accents have room and the sans face has the line
// heights that titles are laid out for: 15, 16, 17 and 18 pixels at 9 to 12 points.
constexpr double shareOfLeading = 0.75;

constexpr const char* sansFace = "Liberation Sans";
constexpr std::pair<std::string_view, const char*> substitutes[] = {
    {"Arial", sansFace},
    {"Helvetica", sansFace},
    {"Arial Narrow", "Liberation Sans Narrow"},
    {"Times New Roman", "Liberation Serif"},
    {"Times", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
    {"Courier", "Liberation Mono"},
};

QString familyFor(const std::string& face)
{
    for (const auto& [name, substitute] : substitutes) {
        if (equalsIgnoringCase(face, name))
            return substitute;
    }
    const QString family = QString::fromStdString(face);
    return !family.isEmpty() && QFontDatabase::hasFamily(family) ? family : sansFace;
}

QFont glyphFont(const Font& font)
{
    // An underline is drawn for a whole line, not glyph by glyph.
    QFont plain = toQFont(font);
    plain.setUnderline(false);
    return plain;
}

CoverageMask alphaOf(const QImage& image)
{
    CoverageMask mask{{image.width(), image.height()}, {}};
    mask.coverage.reserve(static_cast<std::size_t>(image.width()) * image.height());
    for (int y = 0; y < image.height(); ++y)
        mask.coverage.insert(mask.coverage.end(), image.scanLine(y), image.scanLine(y) + image.width());
    return mask;
}

GlyphImage drawGlyph(const QFont& face, const QString& text, QPointF pen)
{
    const QRectF outline = QFontMetricsF(face).tightBoundingRect(text).translated(pen);
    const QRect box = outline.toAlignedRect().adjusted(-1, -1, 1, 1);
    QImage image(box.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setFont(face);
    painter.drawText(pen - box.topLeft(), text);
    painter.end();
    return {{box.left(), box.top()}, alphaOf(image.convertToFormat(QImage::Format_Alpha8))};
}

/// Greater where the same ink lies on fewer pixels.
std::int64_t sharpness(const CoverageMask& mask)
{
    return std::inner_product(mask.coverage.begin(), mask.coverage.end(), mask.coverage.begin(),
                              std::int64_t{0});
}

} // namespace

QFont toQFont(const Font& font)
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        throw Error(ErrorCode::ObjectNotSet, "text needs an Application");

    QFont result(familyFor(font.face));
    result.setPixelSize(font.pixelSize > 0 ? std::min(font.pixelSize, maxPixelSize) : defaultPixelSize);
    result.setBold(font.bold);
    result.setItalic(font.italic);
    result.setUnderline(font.underline);
    result.setKerning(false);
    result.setHintingPreference(QFont::PreferVerticalHinting);
    result.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias));
    return result;
}

FontMetrics measureFont(const Font& font)
{
    const QFontMetricsF exact(glyphFont(font));
    const int baseline = qCeil(exact.ascent() + shareOfLeading * std::max(exact.leading(), 0.0));
    const int height = baseline + std::max(qRound(exact.descent()), 1);
    const int thickness = std::max(qRound(exact.lineWidth()), 1);
    return {
        .height = height,
        .baseline = baseline,
        .underlineTop = std::min(baseline + std::max(qRound(exact.underlinePos()), 1), height - thickness),
        .underlineHeight = thickness,
        .tabWidth = charactersPerTab * std::max(qRound(exact.horizontalAdvance(u'x')), 1),
    };
}

int measureGlyph(const Font& font, char32_t character)
{
    return std::max(
        qRound(QFontMetricsF(glyphFont(font)).horizontalAdvance(QString::fromUcs4(&character, 1))), 0);
}

GlyphImage rasterizeGlyph(const Font& font, char32_t character, int baseline)
{
    const QFont face = glyphFont(font);
    const QString text = QString::fromUcs4(&character, 1);

    // Sharing the rounding of the advance between the glyph's two sides keeps the spacing even. Of the two
    // nearest positions that the toolkit can draw, one usually puts the stems better on the pixels.
    const double advance = QFontMetricsF(face).horizontalAdvance(text);
    const double centred = (qRound(advance) - advance) / 2;
    const double before = qFloor(centred / positionStep) * positionStep;
    GlyphImage left = drawGlyph(face, text, QPointF(before, baseline));
    GlyphImage right = drawGlyph(face, text, QPointF(before + positionStep, baseline));
    return sharpness(left.mask) >= sharpness(right.mask) ? std::move(left) : std::move(right);
}

} // namespace nelvox
