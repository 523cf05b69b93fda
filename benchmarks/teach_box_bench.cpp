#include "artwork.h"
#include "nelvox/engine/orvane_interface.h"
#include "nelvox/teachbox/teach_box.h"
#include "support/recording_display.h"
#include "support/temp_folder.h"

#include <QImage>
#include <QPainter>
#include <QTextDocument>
#include <benchmark/benchmark.h>

#include <array>

namespace nelvox::bench {
namespace {

constexpr int boxWidth = 400;
constexpr int textMargin = 20;
constexpr int textTop = 50;
constexpr int pageWords = 120;

constexpr std::string_view layout = R"(<interface>
  <teachbox bkg="box.png" actiontextbkg="button.png" actiontexticon="button.png" topheight="50"
            bottomheight="60" textfont="Liberation Sans" textsize="10" textbold="false" hottextcolor="blue"
            textcolor="black" transcolor="255,0,255" textleft="20" textright="20" titlebarheight="40">
    <smoothtext id="Topic" value="Topic.title" location="20,12,200,24" font="Liberation Sans" size="12"
                bold="true" color="black"/>
    <button id="Minimize" src="button.png" x="240" y="8"/>
    <button id="Exit" src="button.png" x="316" y="8"/>
    <button id="Options" src="button.png" x="12" y="bottom -44"/>
    <button id="ToggleAudio" src="button.png" x="88" y="bottom -44"/>
    <button id="Back" src="button.png" x="240" y="bottom -44"/>
    <button id="Next" src="button.png" x="316" y="bottom -44"/>
  </teachbox>
</interface>)";

/// Three of the words stand between the two tags.
std::string pageText(std::string_view hotStart, std::string_view hotEnd)
{
    constexpr std::array words{"A",    "folder", "keeps", "related", "files", "together,", "so",
                               "that", "you",    "can",   "find",    "them",  "again."};
    std::string text;
    for (int index = 0; index < pageWords; ++index) {
        const bool hot = index % (pageWords / 3) == 1;
        text.append(hot ? hotStart : "").append(words[index % words.size()]).append(hot ? hotEnd : "") += ' ';
    }
    return text;
}

std::string lessonRecordFor(int page)
{
    return "<PAGE" + std::to_string(page) + ">\r\n" + pageText("<HOT>", R"(<\HOT>)") + "\r\n";
}

QImage roundedPanel(int width, int height, QColor corners)
{
    QImage panel(width, height, QImage::Format_RGB32);
    panel.fill(corners);
    QPainter painter(&panel);
    painter.setBrush(QColor(240, 240, 230));
    painter.drawRoundedRect(0, 0, width - 1, height - 1, 12, 12);
    return panel;
}

/// A started engine with its teach box, on a form that is never shown.
class Lesson {
public:
    explicit Lesson(std::string_view text)
    {
        title_.write("0a/ui/ui.layout", layout);
        title_.write("lessonC.QTX", text);
        roundedPanel(boxWidth, 200, Qt::magenta).save(QString::fromStdString(title_.path("box.png")));
        roundedPanel(72, 4 * 32, Qt::white).save(QString::fromStdString(title_.path("button.png")));

        stage_.setPixelBounds(Rect::at({}, stageSize));
        stage_.add<PictureBox>(std::string(host::teachBox));
        display_.SetGlobal(globals::topicTitle, "Files and folders");
        display_.SetGlobal(globals::audioMute, true);
        engine_->RegisterCommands(registry_, stage_, display_, display_, stage_);
        teachBox_ = engine_->CreateObject<TBoxV2>("teachbox");
    }

    [[nodiscard]] TBoxV2& teachBox() const { return *teachBox_; }

private:
    test::TempFolder title_;
    std::shared_ptr<Form> form_ = std::make_shared<Form>(std::string(host::mainForm));
    PictureBox& stage_ = form_->add<PictureBox>(std::string(host::stageBox));
    test::RecordingDisplay display_{stage_, stage_, title_.path()};
    CommandRegistry registry_;
    std::shared_ptr<OrvaneInterface> engine_ = std::make_shared<OrvaneInterface>();
    std::shared_ptr<TBoxV2> teachBox_;
};

void composeWithNelvox(benchmark::State& state)
{
    const Lesson lesson(lessonRecordFor(1));
    for ([[maybe_unused]] auto iteration : state)
        lesson.teachBox().DoCommand("setteachbox", "10,10,0,0,<PAGE1>");
    state.counters["height"] = lesson.teachBox().height();
}

void composeWithQTextDocument(benchmark::State& state)
{
    const QImage background = roundedPanel(boxWidth, stageSize.height, Qt::magenta);
    const QString text = QString::fromStdString(pageText("", ""));
    const QFont font("Liberation Sans", 10);
    for ([[maybe_unused]] auto iteration : state) {
        QTextDocument document;
        document.setDefaultFont(font);
        document.setTextWidth(boxWidth - 2 * textMargin);
        document.setPlainText(text);

        QImage page = background.copy();
        QPainter painter(&page);
        painter.translate(textMargin, textTop);
        document.drawContents(&painter);
    }
}

void findLastText(benchmark::State& state, std::size_t fileSize)
{
    std::string file;
    int pages = 0;
    while (file.size() < fileSize)
        file += lessonRecordFor(++pages);

    const Lesson lesson(file);
    const std::string key = "<page" + std::to_string(pages) + ">";
    if (lesson.teachBox().findText(key).ends_with(key))
        return state.SkipWithError("the key was not found");
    for ([[maybe_unused]] auto iteration : state)
        benchmark::DoNotOptimize(lesson.teachBox().findText(key));
}

BENCHMARK(composeWithNelvox)->Name("page_compose/nelvox");
BENCHMARK(composeWithQTextDocument)->Name("page_compose/qtextdocument");
BENCHMARK_CAPTURE(findLastText, small, 400'000)->Name("find_text/400kb");
BENCHMARK_CAPTURE(findLastText, large, 4'000'000)->Name("find_text/4mb");

} // namespace
} // namespace nelvox::bench
