#pragma once

#include <QByteArray>
#include <QSize>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <jpeglib.h>

// A JPEG of that size written from its coefficients, each block one flat
// grey: grey, or three components at full resolution (4:4:4); progressive
// or not; Huffman or arithmetic coded.
inline QByteArray flatJpeg(const QSize &size, int components, bool progressive, bool arithmetic)
{
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char *out = nullptr;
    unsigned long outSize = 0;
    jpeg_mem_dest(&info, &out, &outSize);
    info.image_width = JDIMENSION(size.width());
    info.image_height = JDIMENSION(size.height());
    info.input_components = components;
    info.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_YCbCr;
    jpeg_set_defaults(&info);
    for (int c = 0; c < info.num_components; ++c)
        info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = 1;
    if (progressive)
        jpeg_simple_progression(&info);
    info.arith_code = arithmetic ? TRUE : FALSE;
    const JDIMENSION columns = JDIMENSION((size.width() + 7) / 8);
    const JDIMENSION rows = JDIMENSION((size.height() + 7) / 8);
    std::vector<jvirt_barray_ptr> blocks(size_t(info.num_components));
    for (auto &component : blocks)
        component = (*info.mem->request_virt_barray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE, TRUE,
                                                     columns, rows, 1);
    jpeg_write_coefficients(&info, blocks.data());
    for (JDIMENSION row = 0; row < rows; ++row) {
        for (jvirt_barray_ptr component : blocks) {
            JBLOCKARRAY line = (*info.mem->access_virt_barray)(reinterpret_cast<j_common_ptr>(&info), component,
                                                               row, 1, TRUE);
            for (JDIMENSION column = 0; column < columns; ++column)
                std::memset(line[0][column], 0, sizeof(JBLOCK));
        }
    }
    jpeg_finish_compress(&info);
    const QByteArray bytes(reinterpret_cast<const char *>(out), int(outSize));
    jpeg_destroy_compress(&info);
    free(out);
    return bytes;
}
