"""Loads the viewer page in headless Chromium from a host that serves no drawing and checks that
the page shows the host's reasons over the drawing: a first tab asks for a drawing that is not
there, and a second tab, which the host refuses while the first one is connected, says why
besides "disconnected". The first tab stays connected.

usage: viewer_reason_check.py <page url> <work folder>
Exit 0 when the page shows both reasons, 1 when it does not, 77 when Chromium or a module of the
check is not installed.
"""
import asyncio
import json
import os
import sys
import time

try:
    import headless_chromium
except ImportError as missing:
    print("missing:", missing)
    sys.exit(77)

WINDOW = (400, 300)
PAGE = ("(() => { const r = document.getElementById('reason');"
        " return JSON.stringify({state: window.kvViewer || null,"
        " shown: r ? r.textContent : null, height: r ? r.getBoundingClientRect().height : 0}); })()")


class Failed(Exception):
    pass


async def page(call):
    result = await call("Runtime.evaluate", expression=PAGE, returnByValue=True)
    return json.loads(result["result"]["value"])


async def load(call, url, done):
    """Navigates the tab and waits until done(page) holds; the page then."""
    await call("Page.enable")
    await call("Emulation.setDeviceMetricsOverride", width=WINDOW[0], height=WINDOW[1],
               deviceScaleFactor=1, mobile=False)
    await call("Page.navigate", url=url)
    deadline = time.monotonic() + 30
    seen = None
    while time.monotonic() < deadline:
        seen = await page(call)
        if seen["state"] and done(seen):
            return seen
        await asyncio.sleep(0.1)
    raise Failed("the page at %s never got there: %r" % (url, seen))


def shows(seen, reason):
    """Nothing when the page shows the reason over the drawing, else what it shows."""
    got = seen["state"].get("reason")
    if got != reason or seen["shown"] != reason or seen["height"] <= 0:
        return "the page shows %r (%r), not %r" % (seen["shown"], got, reason)
    return None


async def check(devtools_port, url):
    async with headless_chromium.first_page(devtools_port) as first:
        seen = await load(first, url + "?open=none.dwg",
                          lambda p: p["state"].get("reason") or p["state"]["handled"] >= 8)
        problem = shows(seen, "cannot open none.dwg: there is no such drawing in the served "
                              "folder")
        if problem or not seen["state"].get("connected"):
            raise Failed("a drawing that is not there: %s, connected %s"
                         % (problem, seen["state"].get("connected")))
        async with headless_chromium.new_page(devtools_port) as second:
            seen = await load(second, url, lambda p: p["state"]["progress"] == "disconnected"
                              and (p["state"].get("reason") or p["state"]["handled"] >= 1))
            problem = shows(seen, "another viewer is connected to this host")
            if problem:
                raise Failed("a second tab: " + problem)
        if not (await page(first))["state"].get("connected"):
            raise Failed("the first tab lost its connection to the second")


def main():
    url, work = sys.argv[1], sys.argv[2]
    chromium = headless_chromium.find_chromium()
    if chromium is None:
        print("chromium is not installed")
        return 77
    profile = os.path.join(work, "profile")
    os.makedirs(profile, exist_ok=True)
    with headless_chromium.Browser(chromium, WINDOW, profile) as browser:
        if browser.port is None:
            print("chromium did not open its DevTools port")
            return 1
        try:
            asyncio.run(check(browser.port, url))
        except Failed as failure:
            print("viewer_reason_check:", failure)
            return 1
    print("the page showed the host's reasons")
    return 0


if __name__ == "__main__":
    sys.exit(main())
