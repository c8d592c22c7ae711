#include "plot/picture_file.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "base/host.h"
#include "base/text_file.h"
#include "model/results_state.h"
#include "model/settings.h"
#include "plot/gif_file.h"

namespace {

const char* const Not_Stored = "Picture is not stored. Probably the file exists already or Cancel-Button is pressed";

struct Format_Entry {
    Picture_Format Format;
    const char* Extension;  // the filter's, added to a name without one
    const char* Qt_Name;
};

constexpr Format_Entry Formats[] = {
    {Picture_Format::Jpeg, ".jpg", "jpg"},
    {Picture_Format::Bmp, ".bmp", "bmp"},
    {Picture_Format::Gif, ".gif", nullptr},
};

const Format_Entry& Entry(Picture_Format format) {
    return *std::find_if(std::begin(Formats), std::end(Formats), [&](auto& e) { return e.Format == format; });
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

}  // namespace

Picture_Target Target_For(const std::filesystem::path& chosen, int filter_index) {
    std::string extension = Lower(chosen.extension().string());
    if (extension == ".jpg" || extension == ".jpeg") return {chosen, Picture_Format::Jpeg};
    if (extension == ".bmp") return {chosen, Picture_Format::Bmp};
    if (extension == ".gif") return {chosen, Picture_Format::Gif};
    Picture_Format format = filter_index >= 1 && filter_index <= 3 ? static_cast<Picture_Format>(filter_index)
                                                                    : Picture_Format::Jpeg;
    std::filesystem::path path = chosen;
    path += Entry(format).Extension;
    return {path, format};
}

std::string Encode_Picture(const QImage& image, Picture_Format format) {
    if (image.isNull()) throw std::runtime_error("empty picture");
    // Stored pixels are opaque: what shows through is the white paper.
    QImage opaque(image.size(), QImage::Format_RGB32);
    opaque.fill(Qt::white);
    {
        QPainter painter(&opaque);
        painter.drawImage(0, 0, image);
    }
    if (format == Picture_Format::Gif) return Encode_Gif(opaque);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, Entry(format).Qt_Name);
    if (format == Picture_Format::Jpeg) writer.setQuality(90);
    if (!writer.write(opaque)) throw std::runtime_error(writer.errorString().toStdString());
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

void Store_Picture(const QImage& image) {
    File_Dialog_Request request;
    request.Title = "Store Picture";
    request.Filter = "(*.JPG)|*.jpg|(*.BMP)|*.bmp|(*.GIF)|*.gif";
    request.Filter_Index = 1;
    request.Save = true;
    request.Overwrite_Prompt = true;
    request.Initial_Dir = settings.Work_Dir;
    try {
        File_Dialog_Result choice = The_Host().File_Dialog(request);
        if (!choice.Chosen || choice.Path.empty()) throw std::runtime_error("cancelled");
        Picture_Target target = Target_For(choice.Path, choice.Filter_Index);
        Write_File_Atomically(target.Path, Encode_Picture(image, target.Format));
        results.Picture_File = target.Path.string();
    } catch (const std::exception&) {
        results.Picture_File.clear();
        Msg_Box(Not_Stored, Msg_Buttons::OK, Msg_Icon::Exclamation);
    }
}
