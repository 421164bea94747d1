// Writes the program's icon, decoded from its PNG renderings, as a C++ source of ARGB32 pixels,
// so that the program shows its icon without reading or decoding a file. The pixels are those
// the window system was given when the window read the files: Qt premultiplied each picture
// for its pixmap and took the premultiplication out again for the window's icon property.
//
//   iconpixels OUTPUT.cpp RENDERING.png...
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTextStream>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fputs("usage: iconpixels OUTPUT.cpp RENDERING.png...\n", stderr);
        return 2;
    }
    QString text;
    QTextStream out(&text);
    out << "// Made by the build from the icon's renderings; do not edit.\n"
           "#include \"app/BuiltInIcon.h\"\n\nnamespace {\n\n";
    QList<int> sizes;
    for (int i = 2; i < argc; ++i) {
        const QString file = QString::fromLocal8Bit(argv[i]);
        QImageReader reader(file, "png");
        reader.setAutoDetectImageFormat(false);
        const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied).convertToFormat(QImage::Format_ARGB32);
        if (image.isNull() || image.width() != image.height()) {
            std::fprintf(stderr, "iconpixels: %s: no square picture\n", argv[i]);
            return 1;
        }
        const int size = image.width();
        out << "alignas(16) const std::uint32_t kSize" << size << "[] = {";
        for (int y = 0; y < size; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
            for (int x = 0; x < size; ++x)
                out << ((x % 8) ? " " : "\n    ") << QStringLiteral("0x%1,").arg(row[x], 8, 16, QLatin1Char('0'));
        }
        out << "\n};\n\n";
        sizes.append(size);
    }
    out << "constexpr BuiltInIconPixels kAll[] = {\n";
    for (int size : sizes)
        out << "    {" << size << ", kSize" << size << "},\n";
    out << "};\n\n} // namespace\n\n"
           "const std::span<const BuiltInIconPixels> kBuiltInIconPixels(kAll);\n";
    out.flush();

    QFile output(QString::fromLocal8Bit(argv[1]));
    if (!output.open(QIODevice::WriteOnly) || output.write(text.toLatin1()) != text.size()) {
        std::fprintf(stderr, "iconpixels: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
