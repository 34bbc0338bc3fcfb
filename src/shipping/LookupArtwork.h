#pragma once
// The pictures of the waybill lookup and its reader overlay are compiled into
// the screens' library; this makes them known to images::named (repeated
// calls cost nothing).
void loadLookupArtwork();
