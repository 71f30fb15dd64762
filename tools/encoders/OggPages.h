// Ogg pages gathered into a file in memory.
#pragma once

#include <ogg/ogg.h>

#include <string>

// Appends the pages `take` hands out: ogg_stream_flush everything waiting, ogg_stream_pageout only full pages.
inline void appendOggPages(ogg_stream_state &stream, std::string &out,
                           int (*take)(ogg_stream_state *, ogg_page *) = ogg_stream_flush) {
    ogg_page page;
    while (take(&stream, &page)) {
        out.append(reinterpret_cast<const char *>(page.header), size_t(page.header_len));
        out.append(reinterpret_cast<const char *>(page.body), size_t(page.body_len));
    }
}
