#pragma once
// The pictures of the payment screens, the payment prompts and the coupon card
// are compiled into the screens' library; this makes them known to
// images::named. Views that use them call it before their first picture
// (repeated calls cost nothing).
void loadMoneyArtwork();
