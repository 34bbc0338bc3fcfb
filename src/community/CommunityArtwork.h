#pragma once
// The pictures of the share-to-earn screens, the share panel, the partners
// and the referral levels are compiled into the screens' library; this makes
// them known to images::named. Views that use them call it before their first
// picture (repeated calls cost nothing).
void loadCommunityArtwork();
