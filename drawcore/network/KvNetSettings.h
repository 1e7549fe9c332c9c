#pragma once
// The drawing system's choice of transport for uploads: the transfer library for every address
// (the default) or, when switched off, the hand-made form over the internet classes for
// addresses that are not https.
bool KvNetUseCurl();
void KvNetSetUseCurl(bool on);
