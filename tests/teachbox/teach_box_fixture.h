#pragma once

#include "nelvox/core/text_helpers.h"
#include "nelvox/teachbox/teach_box.h"
#include "support/screenshot.h"
#include "support/test_host.h"

#include <limits>
#include <memory>
#include <string>
#include <string_view>

namespace nelvox::test {

/// A grey box, 200 pixels wide, with its top left corner cut away. Its buttons are 20 by 10: red, green under
/// the pointer, blue when pressed and yellow when disabled.
class TeachBoxTest : public HostedTest {
protected:
    static constexpr int topHeight = 30;
    static constexpr int bottomHeight = 20;

    TeachBoxTest()
    {
        writePicture("box.bmp", {200, 100}, grey, {{{0, 0, 4, 4}}});
        writePicture("action.bmp", {9, 9}, colors::white);
        writePicture("icon.bmp", {8, 8}, blue);
        writeCells("button.bmp", {20, 10}, {red, green, blue, yellow}, Strip::Down);
        writeFile("lessonC.QTX", "<ONE>\r\nOne line\r\n<TWO>\r\nTwo\r\nlines\r\n<DO>\r\nDo it\r\n"
                                 "<TITLED>\r\n<U>Disks<\\U>\r\nText\r\n"
                                 "<TERMS>\r\n<HOT>disk<\\HOT>\r\n<HOT>file<\\HOT>\r\n");
    }

    /// Changes the layout that `open` will write.
    void edit(std::string_view from, std::string_view to)
    {
        ASSERT_NE(layout.find(from), std::string::npos) << from;
        ReplaceAll(layout, from, to);
    }

    void open()
    {
        start(layout);
        teachBox = engine->CreateObject<TBoxV2>("teachbox");
    }

    void show(std::string_view page)
    {
        if (!teachBox)
            open();
        run("setteachbox", page);
        run("showteachbox");
    }

    /// The rows of what the box shows, from its top down to `rows` or to its foot.
    [[nodiscard]] std::string shownPixels(int rows = std::numeric_limits<int>::max())
    {
        const PixelBuffer shot = screenshot(control);
        const ConstPixelView view = shot.view();
        std::string bytes;
        for (int y = 0; y < std::min(rows, shot.size().height); ++y)
            bytes.append(reinterpret_cast<const char*>(view.row(y)), std::size_t(shot.size().width) * 3);
        return bytes;
    }

    /// A point on one of the buttons along the bottom: 0 is Options, 1 ToggleAudio, 2 Back and 3 Next.
    [[nodiscard]] Point onButton(int index) const { return {15 + 30 * index, teachBox->height() - 10}; }
    [[nodiscard]] static int heightFor(int lines)
    {
        return topHeight + lines * lineHeight(Font::inPoints("Liberation Sans", 10, false)) + bottomHeight;
    }

    std::string layout = R"(
        <teachbox bkg="box.bmp" actiontextbkg="action.bmp" actiontexticon="icon.bmp" topheight="30"
                  bottomheight="20" textfont="Liberation Sans" textsize="10" textbold="false"
                  hottextcolor="blue" textcolor="black" transcolor="255,0,255" textleft="10" textright="12"
                  titlebarheight="20" mintopheight="20" minbottomheight="30">
          <button id="Exit" src="button.bmp" x="170" y="5" command="[Exit]"/>
          <button id="Minimize" src="button.bmp" x="140" y="5" command="[Minimize]"/>
          <button id="Options" src="button.bmp" x="10" y="bottom -15" command="[ShowOptionMenu]"/>
          <button id="ToggleAudio" src="button.bmp" x="40" y="bottom -15" command="[Audio]"/>
          <button id="Back" src="button.bmp" x="70" y="bottom -15" command="[Back]" shortcut="^%~B"/>
          <button id="Next" src="button.bmp" x="100" y="bottom -15" command="[Next]" shortcut="\39"/>
          <!--more-->
        </teachbox>
        <hotwordpopup width="100" belowtext="5">
          <smoothtext id="HotDef" value="HWDefinition" location="5,5,90,20" font="Liberation Sans" size="10"
                      color="red" linewrap="true"/>
        </hotwordpopup>
        <popuptext margins="4" font="Liberation Sans" size="10" color="white" bkgcolor="0,0,255"/>)";

    std::shared_ptr<TBoxV2> teachBox;
    PictureBox& control = box(host::teachBox);
};

} // namespace nelvox::test
