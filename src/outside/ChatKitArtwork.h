#pragma once
// The chat kit's pictures are compiled into the outside-services library;
// this makes them known to images::named (repeated calls cost nothing).
void loadChatKitArtwork();
