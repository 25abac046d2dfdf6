#include "JpegLoading.h"

#include "JpegScans.h"
#include "PictureFit.h"
#include "PosixIo.h"

#include <QFile>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <memory>
#include <type_traits>
#include <vector>

#include <jerror.h>
#include <jpeglib.h>

namespace pictures {

namespace {

// Pictures with more pixels than this are refused whatever the scale: past it
// even the 1/8 decode takes long, and no photograph comes near (a 50
// megapixel camera gives a fifth of it).
constexpr qint64 kMaxNaturalPixels = qint64(1) << 28;
// libjpeg's own working memory; a progressive picture keeps all its
// coefficients, 2 bytes a sample at full size, whatever the output scale.
constexpr long kMaxDecoderMemory = 512L * 1024 * 1024;
// A progressive file may hold any number of scans, and each costs a pass over
// the coefficient blocks of its components whether it holds data or not: a
// few kilobytes of empty scans can keep the decoder busy for a minute. Real
// encoders make about five passes over the whole picture (libjpeg's
// progressive script 4.7 to 6 by colour, the scan-optimising ones up to about
// ten), so twenty passes refuse no real photograph, and a picture that asks
// for more would take far longer than any real one of its size. Small
// pictures may make more passes, up to about a tenth of a second of such
// work, as some test suites' files do.
constexpr long long kMaxPasses = 20;
constexpr long long kFreeBlockVisits = 1LL << 22;
// Past this many scans even a tiny picture spends its time on scan headers.
constexpr int kMaxScans = 500;

// The error manager libjpeg calls; the jump buffer sits beside it so that the
// fatal-error callback can find it from the decompress struct.
struct ErrorManager
{
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

// The work decoding may do, in coefficient blocks visited, and what the
// scans seen so far have asked for; the progress monitor keeps the count.
struct ScanBudget
{
    jpeg_progress_mgr pub;
    long long allowedVisits;
    long long visits;
    int countedScans;
};

// Everything libjpeg works on, trivially destructible so that a longjmp out
// of libjpeg destroys nothing; it is value-initialised (all zero), which
// jpeg_destroy_decompress accepts even when creation failed half way.
struct Decoder
{
    jpeg_decompress_struct info;
    ErrorManager error;
    ScanBudget budget;
};
static_assert(std::is_trivially_destructible_v<Decoder>);

[[noreturn]] void fatalError(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErrorManager *>(info->err)->jump, 1);
}

// Warnings (corrupt data, a body that ends early) are not shown; decoding
// goes on with what is there.
void ignoreMessage(j_common_ptr, int) {}
void ignoreOutput(j_common_ptr) {}

long long blocksOf(const jpeg_component_info &component)
{
    return (long long)component.width_in_blocks * component.height_in_blocks;
}

long long allowedVisits(const jpeg_decompress_struct &info)
{
    long long blocks = 0;
    for (int i = 0; i < info.num_components; ++i)
        blocks += blocksOf(info.comp_info[i]);
    return std::max(kMaxPasses * blocks, kFreeBlockVisits);
}

// libjpeg calls this before each step of reading its input; a new scan's
// header has just been read when input_scan_number has grown.
void limitScans(j_common_ptr common)
{
    auto &info = *reinterpret_cast<j_decompress_ptr>(common);
    auto &budget = *reinterpret_cast<ScanBudget *>(info.progress);
    if (info.input_scan_number > budget.countedScans) {
        budget.countedScans = info.input_scan_number;
        for (int i = 0; i < info.comps_in_scan; ++i)
            budget.visits += blocksOf(*info.cur_comp_info[i]);
    }
    if (budget.countedScans > kMaxScans || budget.visits > budget.allowedVisits)
        ERREXIT4(&info, JERR_BAD_PROGRESSION, info.Ss, info.Se, info.Ah, info.Al);
}

// The same count over all scans of the file, read from its markers before
// anything is decoded: a file over budget is refused before the decoder
// allocates its coefficients or makes its first pass. Decoding still counts
// scans as it meets them, in case libjpeg reads the file otherwise.
bool scansFitBudget(const jpeg_decompress_struct &info, std::FILE *file, long start)
{
    const long resume = std::ftell(file);
    if (start < 0 || resume < 0 || std::fseek(file, start, SEEK_SET) != 0)
        return true;
    const std::vector<std::vector<int>> scans = jpegScanComponents(file, kMaxScans);
    std::fseek(file, resume, SEEK_SET);
    if (int(scans.size()) > kMaxScans)
        return false;
    long long visits = 0;
    for (const std::vector<int> &scan : scans) {
        for (const int id : scan) {
            for (int i = 0; i < info.num_components; ++i) {
                if (info.comp_info[i].component_id == id)
                    visits += blocksOf(info.comp_info[i]);
            }
        }
    }
    return visits <= allowedVisits(info);
}

// The one place a fatal libjpeg error comes back to. `call` only calls
// libjpeg and touches plain memory; neither it nor this frame holds anything
// that needs destroying, so the jump skips no destructor. The caller's C++
// objects live in frames below this one and are never jumped over.
// Returns 0, or libjpeg's message code.
template <typename Call> int guarded(Decoder &decoder, Call call)
{
    static_assert(std::is_trivially_destructible_v<Call>);
    if (setjmp(decoder.error.jump) != 0)
        return decoder.error.pub.msg_code;
    call();
    return 0;
}

bool isAdobeCmyk(const jpeg_decompress_struct &info)
{
    return info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
}

// Adobe's CMYK files (the ones with its APP14 marker, nearly all) store
// every ink inverted; others store it plainly.
void cmykRowToRgb32(const JSAMPLE *cmyk, QRgb *out, JDIMENSION width, bool inverted)
{
    for (JDIMENSION x = 0; x < width; ++x, cmyk += 4) {
        int c = cmyk[0], m = cmyk[1], y = cmyk[2], k = cmyk[3];
        if (!inverted) {
            c = 255 - c;
            m = 255 - m;
            y = 255 - y;
            k = 255 - k;
        }
        out[x] = qRgb(c * k / 255, m * k / 255, y * k / 255);
    }
}

} // namespace

QString jpegFailure(int code)
{
    return QStringLiteral("JPEG-Fehlernr. %1").arg(code);
}

LoadedPicture decodeJpeg(std::FILE *file, const DrawnSize &drawn)
{
    Decoder decoder{};
    decoder.info.err = jpeg_std_error(&decoder.error.pub);
    decoder.error.pub.error_exit = fatalError;
    decoder.error.pub.emit_message = ignoreMessage;
    decoder.error.pub.output_message = ignoreOutput;
    decoder.budget.pub.progress_monitor = limitScans;
    const long start = std::ftell(file);
    const auto destroy = [](Decoder *d) { jpeg_destroy_decompress(&d->info); };
    const std::unique_ptr<Decoder, decltype(destroy)> destroyAtEnd(&decoder, destroy);

    jpeg_decompress_struct &info = decoder.info;
    int code = guarded(decoder, [&] {
        jpeg_create_decompress(&info);
        info.mem->max_memory_to_use = kMaxDecoderMemory;
        info.progress = &decoder.budget.pub;
        jpeg_stdio_src(&info, file);
        jpeg_read_header(&info, TRUE);
    });
    if (code != 0)
        return pictureFailure(jpegFailure(code));

    LoadedPicture result;
    result.natural = QSize(int(info.image_width), int(info.image_height));
    if (qint64(info.image_width) * info.image_height > kMaxNaturalPixels)
        return pictureFailure(jpegFailure(JERR_IMAGE_TOO_BIG));

    decoder.budget.allowedVisits = allowedVisits(info);
    bool multipleScans = false;
    code = guarded(decoder, [&] { multipleScans = jpeg_has_multiple_scans(&info); });
    if (code != 0)
        return pictureFailure(jpegFailure(code));
    if (multipleScans && !scansFitBudget(info, file, start))
        return pictureFailure(jpegFailure(JERR_BAD_PROGRESSION));

    const QSize target = drawn ? drawn(result.natural) : result.natural;
    const int denominator = picturefit::jpegScaleDenominator(
        {result.natural.width(), result.natural.height()}, {target.width(), target.height()});
    const bool cmyk = isAdobeCmyk(info);
    const bool gray = info.jpeg_color_space == JCS_GRAYSCALE;
    code = guarded(decoder, [&] {
        info.scale_num = 1;
        info.scale_denom = unsigned(denominator);
        if (cmyk)
            info.out_color_space = JCS_CMYK;
        else if (gray)
            info.out_color_space = JCS_GRAYSCALE;
        else
            info.out_color_space = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB;
        jpeg_calc_output_dimensions(&info);
    });
    if (code != 0)
        return pictureFailure(jpegFailure(code));

    const JDIMENSION width = info.output_width;
    const JDIMENSION height = info.output_height;
    const int bytesPerPixel = gray ? 1 : 4;
    if (qint64(width) * height * bytesPerPixel > kMaxDecodedBytes)
        return pictureFailure(jpegFailure(JERR_IMAGE_TOO_BIG));
    result.image = QImage(int(width), int(height), gray ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
    if (result.image.isNull())
        return pictureFailure(jpegFailure(JERR_OUT_OF_MEMORY));
    uchar *const bits = result.image.bits();
    const qsizetype stride = result.image.bytesPerLine();

    code = guarded(decoder, [&] {
        jpeg_start_decompress(&info);
        if (info.output_width != width || info.output_height != height)
            ERREXIT(&info, JERR_BAD_DCTSIZE);
        // CMYK comes through a row of libjpeg's own, freed with the decoder.
        JSAMPARRAY cmykRow =
            cmyk ? info.mem->alloc_sarray(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE, width * 4, 1)
                 : nullptr;
        JSAMPROW rows[16];
        while (info.output_scanline < height) {
            if (cmyk) {
                if (jpeg_read_scanlines(&info, cmykRow, 1) == 0)
                    break;
                auto *out = reinterpret_cast<QRgb *>(bits + stride * (info.output_scanline - 1));
                cmykRowToRgb32(cmykRow[0], out, width, info.saw_Adobe_marker);
                continue;
            }
            const JDIMENSION count = std::min<JDIMENSION>(16, height - info.output_scanline);
            for (JDIMENSION i = 0; i < count; ++i)
                rows[i] = bits + stride * (info.output_scanline + i);
            if (jpeg_read_scanlines(&info, rows, count) == 0)
                break;
        }
        jpeg_finish_decompress(&info);
    });
    if (code != 0)
        return pictureFailure(jpegFailure(code));
    return result;
}

LoadedPicture loadJpeg(const QString &path, const DrawnSize &drawn)
{
    // Plain files only: a folder opens as a file here, opening a pipe would
    // wait for a writer, and reading a device might never end.
    const QByteArray name = QFile::encodeName(path);
    if (!os::isPlainFile(name.constData()))
        return pictureFailure(openFailure(path));
    const auto close = [](std::FILE *f) { std::fclose(f); };
    const std::unique_ptr<std::FILE, decltype(close)> file(std::fopen(name.constData(), "rb"), close);
    if (!file)
        return pictureFailure(openFailure(path));
    return decodeJpeg(file.get(), drawn);
}

} // namespace pictures
