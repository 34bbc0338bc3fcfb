#pragma once
// The pictures of the home, sign-in and placeholder screens are compiled into
// the screens' library; this makes them known to images::named. Screens that
// use them call it before their first picture (repeated calls cost nothing).
void loadScreenArtwork();
