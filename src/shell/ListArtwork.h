#pragma once
// The pictures of the paged lists and the shipping lists are compiled into
// the screens' library; this makes them known to images::named. Views that
// use them call it before their first picture (repeated calls cost nothing).
void loadListArtwork();
