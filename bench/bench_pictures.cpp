// Showing a large photograph: PictureLoader::load into the 160 box and into
// the viewer's box on a 1024 x 768 screen, against decoding the same file at full
// size with Qt's own reader, as a plain Qt program would, and against
// libjpeg's own scaled decode at the scale each box needs. Then the hostile
// cases: a many-scans JPEG claiming 16000 x 16000, PNG, GIF and WebP files
// claiming more than any picture may take, and a missing picture name in a
// folder of 100,000 files.

#include "CraftedPictures.h"
#include "JpegWriter.h"
#include "PictureFileFinder.h"
#include "PictureFit.h"
#include "PictureLoader.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <jpeglib.h>
#include <sys/stat.h>
#include <sys/time.h>

namespace {

// Two copies of the photograph: the loader keeps the last picture it loaded,
// so the benchmarks load them in turn, as when the quiz moves on to the next
// entry, and every showing decodes.
QString g_path;
QString g_otherPath;
QString g_manyScansPath;
QString g_otherManyScansPath;
QString g_pictureFolder;
QStringList g_craftedPaths;

constexpr int kPhotoWidth = 6000;
constexpr int kPhotoHeight = 4000;

std::uint32_t hash(std::uint32_t x, std::uint32_t y)
{
    std::uint32_t h = x * 0x9E3779B1u ^ y * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return h;
}

// Leaves: green shades changing every few pixels, with fine grain on top,
// so the whole picture is detail, as in a photograph of foliage.
QRgb foliage(int x, int y)
{
    const std::uint32_t leaf = hash(std::uint32_t(x / 5), std::uint32_t(y / 4 + (x / 5) % 3));
    const std::uint32_t grain = hash(std::uint32_t(x), std::uint32_t(y));
    const int light = int(leaf & 0x7F) + int(grain & 0x1F);
    return qRgb(20 + light / 3 + int((leaf >> 8) & 0x1F), 50 + light,
                10 + light / 4 + int((grain >> 8) & 0x0F));
}

bool writeFoliageJpeg(const QString &path)
{
    return writeFile(path,
                     jpegBytes(JpegShape{.width = kPhotoWidth, .height = kPhotoHeight, .pixel = foliage}));
}

// The hostile file: a flat grey 64 x 64 picture in 499 progressive scans
// (the DC, then single AC coefficients bit by bit), its header claiming
// 16000 x 16000. Every scan would be a pass over 4 million blocks.
bool writeManyScansJpeg(const QString &path)
{
    QByteArray jpeg = jpegBytes(JpegShape{
        .width = 64, .height = 64, .colour = JpegShape::Colour::Gray, .scans = 499, .pixel = [](int, int) {
            return qRgb(90, 90, 90);
        }});
    setClaimedSize(jpeg, 16000, 16000);
    return writeFile(path, jpeg);
}

// A picture folder of 100,000 files that has not changed for a while, as a
// folder in use has not.
bool writePictureFolder(const QString &folder)
{
    if (!QDir().mkpath(folder))
        return false;
    for (int i = 0; i < 100000; ++i) {
        QFile file(folder + QStringLiteral("/Bild%1.JPG").arg(i));
        if (!file.open(QIODevice::WriteOnly))
            return false;
    }
    const timeval hourAgo{::time(nullptr) - 3600, 0};
    const timeval times[2] = {hourAgo, hourAgo};
    return ::utimes(QFile::encodeName(folder).constData(), times) == 0;
}

void fitInto(benchmark::State &state, QSize box, bool enlarge)
{
    pictures::PictureLoader loader;
    pictures::BoxedPicture boxed;
    bool other = false;
    for (auto _ : state) {
        boxed = loader.load(other ? g_otherPath : g_path, box, enlarge);
        other = !other;
        benchmark::DoNotOptimize(boxed.image.constBits());
    }
    if (!boxed.hasPicture())
        state.SkipWithError("picture not loaded");
}

void jpeg_fit160(benchmark::State &state)
{
    fitInto(state, QSize(160, 160), false);
}
void jpeg_viewer(benchmark::State &state)
{
    fitInto(state, QSize(1014, 730), true);
}

// libjpeg-turbo's own scaled decode through its plain API, into 4 bytes a
// pixel as ours: the least any program can do for the same picture.
void decodeWithLibjpeg(benchmark::State &state, int denominator)
{
    std::vector<JSAMPLE> pixels;
    for (auto _ : state) {
        std::FILE *file = std::fopen(QFile::encodeName(g_path).constData(), "rb");
        jpeg_decompress_struct info{};
        jpeg_error_mgr error{};
        info.err = jpeg_std_error(&error);
        jpeg_create_decompress(&info);
        jpeg_stdio_src(&info, file);
        jpeg_read_header(&info, TRUE);
        info.scale_num = 1;
        info.scale_denom = unsigned(denominator);
        info.out_color_space = JCS_EXT_BGRX;
        jpeg_start_decompress(&info);
        const std::size_t stride = std::size_t(info.output_width) * 4;
        pixels.resize(stride * info.output_height);
        while (info.output_scanline < info.output_height) {
            JSAMPROW rows[1] = {pixels.data() + stride * info.output_scanline};
            jpeg_read_scanlines(&info, rows, 1);
        }
        jpeg_finish_decompress(&info);
        jpeg_destroy_decompress(&info);
        std::fclose(file);
        benchmark::DoNotOptimize(pixels.data());
    }
}

void jpeg_libjpeg_eighth(benchmark::State &state)
{
    decodeWithLibjpeg(state, 8);
}

// The scale the viewer's box on a 1024 x 768 screen needs.
void jpeg_libjpeg_viewer_scale(benchmark::State &state)
{
    const picturefit::Fit fit = picturefit::fitToBox({kPhotoWidth, kPhotoHeight}, {1014, 730}, true);
    decodeWithLibjpeg(state,
                      picturefit::jpegScaleDenominator({kPhotoWidth, kPhotoHeight}, {fit.width, fit.height}));
}

// Refused with a failure to show, not decoded.
void jpeg_many_scans(benchmark::State &state)
{
    pictures::PictureLoader loader;
    pictures::BoxedPicture boxed;
    bool other = false;
    for (auto _ : state) {
        boxed = loader.load(other ? g_otherManyScansPath : g_manyScansPath, QSize(160, 160), false);
        other = !other;
        benchmark::DoNotOptimize(boxed.hasPicture());
    }
    if (boxed.hasPicture() || boxed.failure.isEmpty())
        state.SkipWithError("the many-scans file was not refused");
}

// PNG, GIF and WebP files claiming more than 256 MB decoded, loaded in turn:
// each is refused from its header, or by the reader's allocation limit,
// before anything of that size is allocated.
void crafted_refused(benchmark::State &state)
{
    pictures::PictureLoader loader;
    pictures::BoxedPicture boxed;
    qsizetype next = 0;
    bool allRefused = true;
    for (auto _ : state) {
        boxed = loader.load(g_craftedPaths[next], QSize(160, 160), false);
        next = (next + 1) % g_craftedPaths.size();
        allRefused = allRefused && !boxed.hasPicture() && !boxed.failure.isEmpty();
        benchmark::DoNotOptimize(boxed.hasPicture());
    }
    if (!allRefused)
        state.SkipWithError("a crafted file was not refused");
}

void lookup_100k(benchmark::State &state)
{
    const QString missing = g_pictureFolder + QStringLiteral("/fehlt.jpg");
    pictures::PictureFileFinder finder;
    for (auto _ : state)
        benchmark::DoNotOptimize(finder.find(missing));
}

void stat_once(benchmark::State &state)
{
    const QByteArray missing = QFile::encodeName(g_pictureFolder + QStringLiteral("/fehlt.jpg"));
    struct stat status;
    for (auto _ : state)
        benchmark::DoNotOptimize(::stat(missing.constData(), &status));
}

void jpeg_full_decode_qt(benchmark::State &state)
{
    for (auto _ : state) {
        QImageReader reader(g_path);
        const QImage image = reader.read();
        if (image.isNull())
            state.SkipWithError("Qt cannot read the picture");
        benchmark::DoNotOptimize(image.constBits());
    }
}

BENCHMARK(jpeg_fit160)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(jpeg_viewer)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(jpeg_full_decode_qt)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(jpeg_libjpeg_eighth)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(jpeg_libjpeg_viewer_scale)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(jpeg_many_scans)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(crafted_refused)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(lookup_100k)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(stat_once)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// Keeps every benchmark's CPU time per iteration for the ratio lines: the
// decoding is single-threaded, and CPU time stays steady on a busy machine
// where wall time does not.
class RecordingReporter : public benchmark::ConsoleReporter
{
  public:
    // Plain text: bench/run collects the output.
    RecordingReporter() : benchmark::ConsoleReporter(OO_Tabular) {}

    std::map<std::string, double> seconds;

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (!run.error_occurred && run.iterations > 0)
                seconds[run.run_name.function_name] = run.cpu_accumulated_time / double(run.iterations);
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    QTemporaryDir dir;
    g_path = dir.filePath(QStringLiteral("laub.jpg"));
    g_otherPath = dir.filePath(QStringLiteral("laub2.jpg"));
    g_manyScansPath = dir.filePath(QStringLiteral("scans.jpg"));
    g_otherManyScansPath = dir.filePath(QStringLiteral("scans2.jpg"));
    g_pictureFolder = dir.filePath(QStringLiteral("bilder_dic"));
    const std::pair<const char *, QByteArray> crafted[] = {
        {"gross.png", crafted::pngClaiming(30000, 30000, 1000)},
        {"bombe.png", crafted::pngClaiming(16384, 16384, 4 * 1024 * 1024)},
        {"schirm.gif", crafted::gifWithScreen(65535, 65535)},
        {"gross.webp", crafted::webpClaimingItsLargest()},
    };
    for (const auto &[name, bytes] : crafted) {
        g_craftedPaths << dir.filePath(QString::fromLatin1(name));
        if (!writeFile(g_craftedPaths.constLast(), bytes)) {
            std::cerr << "cannot write " << name << '\n';
            return 1;
        }
    }
    if (!writeFoliageJpeg(g_path) || !QFile::copy(g_path, g_otherPath) ||
        !writeManyScansJpeg(g_manyScansPath) || !QFile::copy(g_manyScansPath, g_otherManyScansPath) ||
        !writePictureFolder(g_pictureFolder)) {
        std::cerr << "cannot write the pictures in " << dir.path().toStdString() << '\n';
        return 1;
    }
    std::cout << "6000x4000 JPEG, quality 90: " << QFileInfo(g_path).size() / 1024 << " KiB; many-scans file "
              << QFileInfo(g_manyScansPath).size() / 1024 << " KiB\n";

    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto ratio = [&](const char *name, const std::string &part, const std::string &whole) {
        if (reporter.seconds.count(part) && reporter.seconds.count(whole))
            std::cout << "ratio " << name << ' ' << reporter.seconds[part] / reporter.seconds[whole] << '\n';
    };
    ratio("jpeg_fit160_vs_full_decode", "jpeg_fit160", "jpeg_full_decode_qt");
    ratio("jpeg_viewer_vs_full_decode", "jpeg_viewer", "jpeg_full_decode_qt");
    ratio("jpeg_fit160_vs_libjpeg_eighth", "jpeg_fit160", "jpeg_libjpeg_eighth");
    ratio("jpeg_viewer_vs_libjpeg_scaled", "jpeg_viewer", "jpeg_libjpeg_viewer_scale");
    ratio("jpeg_many_scans_vs_fit160", "jpeg_many_scans", "jpeg_fit160");
    ratio("crafted_refused_vs_fit160", "crafted_refused", "jpeg_fit160");
    ratio("lookup_100k_vs_stat", "lookup_100k", "stat_once");
    return 0;
}
