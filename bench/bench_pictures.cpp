// Showing a large photograph: fit2image into the 160 box and into the
// viewer's box on a 1024 x 768 screen, against decoding the same file at full
// size with Qt's own reader, as a plain Qt program would.

#include "ImageControl.h"
#include "Unit3.h"

#include <QApplication>
#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace {

QString g_path;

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
void foliageRow(std::vector<JSAMPLE> &row, int width, int y)
{
    for (int x = 0; x < width; ++x) {
        const std::uint32_t leaf = hash(std::uint32_t(x / 5), std::uint32_t(y / 4 + (x / 5) % 3));
        const std::uint32_t grain = hash(std::uint32_t(x), std::uint32_t(y));
        const int light = int(leaf & 0x7F) + int(grain & 0x1F);
        JSAMPLE *out = &row[std::size_t(x) * 3];
        out[0] = JSAMPLE(20 + light / 3 + int((leaf >> 8) & 0x1F));
        out[1] = JSAMPLE(50 + light);
        out[2] = JSAMPLE(10 + light / 4 + int((grain >> 8) & 0x0F));
    }
}

bool writeFoliageJpeg(const QString &path, int width, int height)
{
    std::FILE *file = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (file == nullptr)
        return false;
    jpeg_compress_struct info{};
    jpeg_error_mgr error{};
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(std::size_t(width) * 3);
    while (info.next_scanline < info.image_height) {
        foliageRow(row, width, int(info.next_scanline));
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return std::fclose(file) == 0;
}

void fitInto(benchmark::State &state, int maxHeight, int maxWidth, bool enlarge)
{
    Tpicview view;
    ImageControl control;
    for (auto _ : state) {
        view.fit2image(g_path, control, maxHeight, maxWidth, enlarge);
        benchmark::DoNotOptimize(control.image().constBits());
    }
    if (!control.hasPicture())
        state.SkipWithError("picture not shown");
}

void jpeg_fit160(benchmark::State &state)
{
    fitInto(state, 160, 160, false);
}
void jpeg_viewer(benchmark::State &state)
{
    fitInto(state, 730, 1014, true);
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
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    QTemporaryDir dir;
    g_path = dir.filePath(QStringLiteral("laub.jpg"));
    if (!writeFoliageJpeg(g_path, 6000, 4000)) {
        std::cerr << "cannot write " << g_path.toStdString() << '\n';
        return 1;
    }
    std::cout << "6000x4000 JPEG, quality 90: " << QFileInfo(g_path).size() / 1024 << " KiB\n";

    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto ratio = [&](const char *name, const std::string &part, const std::string &whole) {
        if (reporter.seconds.count(part) && reporter.seconds.count(whole))
            std::cout << "ratio " << name << ' ' << reporter.seconds[part] / reporter.seconds[whole] << '\n';
    };
    ratio("jpeg_fit160_vs_full_decode", "jpeg_fit160", "jpeg_full_decode_qt");
    ratio("jpeg_viewer_vs_full_decode", "jpeg_viewer", "jpeg_full_decode_qt");
    return 0;
}
