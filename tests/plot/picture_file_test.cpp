#include <gif_lib.h>
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QWidget>
#include <filesystem>

#include "base/scripted_host.h"
#include "base/text_file.h"
#include "model/results_state.h"
#include "plot/gif_file.h"
#include "plot/picture_file.h"
#include "support/test_folder.h"
#include "ui/picture.h"

namespace fs = std::filesystem;

namespace {

const std::string Not_Stored = "Picture is not stored. Probably the file exists already or Cancel-Button is pressed";

/// Flat fills with smooth text and a slanted line: more than 256 colours, as the pictures have.
QImage Sample_Picture() {
    QImage image(120, 80, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.fillRect(10, 10, 40, 30, QColor(255, 0, 0));
    p.fillRect(60, 10, 40, 30, QColor(0, 0, 255));
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.5));
    p.drawLine(0, 79, 119, 45);
    p.drawText(10, 70, "T = 20.5 hours");
    for (int x = 0; x < 120; ++x)
        for (int y = 0; y < 4; ++y) image.setPixelColor(x, 76 + y, QColor(x * 2, 255 - x, y * 60));
    return image;
}

/// The pixel colours of a GIF file, read with giflib.
QImage Read_Gif(const fs::path& path) {
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    if (!gif || DGifSlurp(gif) != GIF_OK || gif->ImageCount < 1) return {};
    const SavedImage& frame = gif->SavedImages[0];
    const ColorMapObject* map = frame.ImageDesc.ColorMap ? frame.ImageDesc.ColorMap : gif->SColorMap;
    QImage image(frame.ImageDesc.Width, frame.ImageDesc.Height, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            GifColorType c = map->Colors[frame.RasterBits[y * image.width() + x]];
            image.setPixelColor(x, y, QColor(c.Red, c.Green, c.Blue));
        }
    DGifCloseFile(gif, &error);
    return image;
}

bool Near(QColor a, QColor b, int tolerance) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

struct Store : ::testing::Test {
    Scripted_Host host;
    Host_Scope scope{host};
    Test_Folder folder;
    void Choose(const fs::path& path, int filter) { host.File_Choices.push_back({true, path, filter}); }
};

}  // namespace

TEST_F(Store, EachFilterWritesItsFormatThatReadsBackWithThePicture) {
    struct Case {
        int filter;
        const char* file;
        const char* magic;
        int tolerance;
    } cases[] = {{1, "pic.jpg", "\xFF\xD8", 40}, {2, "pic.bmp", "BM", 0}, {3, "pic.gif", "GIF", 0}};
    QImage picture = Sample_Picture();
    for (const Case& c : cases) {
        Choose(folder / "pic", c.filter);
        Store_Picture(picture);
        fs::path file = folder / c.file;
        ASSERT_TRUE(fs::exists(file)) << c.file;
        EXPECT_EQ(results.Picture_File, file.string());
        EXPECT_EQ(Read_File_Bytes(file).rfind(c.magic, 0), 0u) << c.file;
        QImage back = c.filter == 3 ? Read_Gif(file) : QImage(QString::fromStdString(file.string()));
        ASSERT_EQ(back.size(), picture.size()) << c.file;
        for (QPoint at : {QPoint(2, 2), QPoint(30, 25), QPoint(80, 25), QPoint(115, 5)})
            EXPECT_TRUE(Near(back.pixelColor(at), picture.pixelColor(at), c.tolerance)) << c.file << " " << at.x();
    }
    EXPECT_TRUE(host.Messages.empty());
    ASSERT_EQ(host.File_Requests.size(), 3u);
    const File_Dialog_Request& request = host.File_Requests[0];
    EXPECT_EQ(request.Title, "Store Picture");
    EXPECT_EQ(request.Filter, "(*.JPG)|*.jpg|(*.BMP)|*.bmp|(*.GIF)|*.gif");
    EXPECT_EQ(request.Filter_Index, 1);
    EXPECT_TRUE(request.Save);
    EXPECT_EQ(request.File_Name, "");
}

TEST_F(Store, ANamedExtensionDecidesTheFormatInAnyCase) {
    struct Case {
        const char* name;
        int filter;
        const char* magic;
    } cases[] = {{"a.BMP", 1, "BM"}, {"b.jpeg", 3, "\xFF\xD8"}, {"c.Gif", 2, "GIF"}, {"d.JPG", 2, "\xFF\xD8"}};
    for (const Case& c : cases) {
        Choose(folder / c.name, c.filter);
        Store_Picture(Sample_Picture());
        EXPECT_EQ(Read_File_Bytes(folder / c.name).rfind(c.magic, 0), 0u) << c.name;
    }
    // Any other extension is a part of the name: the filter's is added.
    Choose(folder / "plot.png", 2);
    Store_Picture(Sample_Picture());
    EXPECT_TRUE(fs::exists(folder / "plot.png.bmp"));
    EXPECT_EQ(Target_For("x", 3).Path, fs::path("x.gif"));
}

TEST_F(Store, CancelOrFailureWarnsAndLeavesNoFile) {
    results.Picture_File = "earlier.jpg";
    Store_Picture(Sample_Picture());  // no choice: the dialog was cancelled
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_EQ(host.Messages[0].Text, Not_Stored);
    EXPECT_EQ(host.Messages[0].Icon, Msg_Icon::Exclamation);
    EXPECT_EQ(results.Picture_File, "");

    Choose(folder / "missing" / "pic.bmp", 1);  // a folder that does not exist
    Store_Picture(Sample_Picture());
    EXPECT_EQ(host.Texts(), (std::vector<std::string>{Not_Stored, Not_Stored}));
    EXPECT_EQ(results.Picture_File, "");
    EXPECT_TRUE(fs::is_empty(folder.Path()));
}

TEST_F(Store, TheFileHoldsWhatThePictureShowsLabelsIncluded) {
    QWidget window;
    window.resize(200, 120);
    auto* picture = new Picture(&window, "Picture1");
    picture->setGeometry(0, 0, 200, 120);
    window.show();
    picture->Cls();
    picture->Set_Scale_Units(Scale_Units::Pixels);
    picture->Box(20, 20, 80, 60, Rgb(0, 128, 255), true);
    picture->Current_X = 100, picture->Current_Y = 20;
    picture->Print("T = 20.5 hours");
    QLabel* label = picture->Add_Label("lblMes");
    label->setText("Macro 12");
    label->setGeometry(100, 80, 90, 30);

    Choose(folder / "shown.bmp", 1);
    Store_Picture(*picture);
    QImage stored(QString::fromStdString((folder / "shown.bmp").string()));
    QImage shown = picture->Shown_Image().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(stored.size(), shown.size());
    EXPECT_EQ(stored.convertToFormat(QImage::Format_RGB32), shown);
    auto inked = [&](QRect area) {
        for (int x = area.left(); x <= area.right(); ++x)
            for (int y = area.top(); y <= area.bottom(); ++y)
                if (stored.pixelColor(x, y) != Qt::white) return true;
        return false;
    };
    EXPECT_TRUE(inked({100, 20, 90, 15}));  // the printed text
    EXPECT_TRUE(inked({100, 80, 90, 30}));  // the label's text
    EXPECT_EQ(stored.pixelColor(50, 40), QColor(0, 128, 255));
}

TEST(Gif_Palette, FlatColoursStayExactWhenThePictureHasMoreThan256) {
    QImage picture = Sample_Picture().convertToFormat(QImage::Format_RGB32);
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) pixels.push_back(picture.pixel(x, y) & 0xFFFFFF);
    Indexed_Picture indexed = Reduce_Colours(pixels);
    ASSERT_LE(indexed.Palette.size(), 256u);
    ASSERT_EQ(indexed.Indexes.size(), pixels.size());
    int most_off = 0;
    for (std::size_t k = 0; k < pixels.size(); ++k) {
        std::uint32_t a = pixels[k], b = indexed.Palette[indexed.Indexes[k]];
        for (int shift : {0, 8, 16})
            most_off = std::max(most_off, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
        if (a == 0xFFFFFF || a == 0xFF0000 || a == 0x0000FF) {
            EXPECT_EQ(b, a);
        }
    }
    EXPECT_LT(most_off, 48);  // the rest is near

    Indexed_Picture few = Reduce_Colours({0x123456, 0xFFFFFF, 0x123456});
    EXPECT_EQ(few.Palette.size(), 2u);
    EXPECT_EQ(few.Palette[few.Indexes[0]], 0x123456u);
    EXPECT_EQ(few.Palette[few.Indexes[1]], 0xFFFFFFu);
}
