// How long Debian's Chromium takes to show the library page of a full
// catalogue: from the start of the page's load to the end of its load event
// (the script having run), the median of several loads in fresh pages.
//   node library_page_bench.js PAGE RUNS
// Prints "page-ms MEDIAN SLOWEST".
"use strict";
const path = require("path");
const { chromium } = require(path.join(process.env.RK_NODE_MODULES, "playwright-core"));

const [page_file, runs_text] = process.argv.slice(2);
(async () => {
  const browser = await chromium.launch({
    executablePath: process.env.RK_CHROMIUM,
    args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
           "--disable-component-update", "--disable-sync"].concat(process.getuid() === 0 ? ["--no-sandbox"] : []),
  });
  const times = [];
  try {
    for (let i = 0; i < Number(runs_text); i++) {
      const page = await browser.newPage({ viewport: { width: 1200, height: 900 } });
      await page.goto("file://" + path.resolve(page_file), { waitUntil: "load" });
      // A frame drawn after the load, so that the layout has been done.
      await page.evaluate(() => new Promise(done => requestAnimationFrame(() => requestAnimationFrame(done))));
      times.push(await page.evaluate(() => {
        const load = performance.getEntriesByType("navigation")[0];
        return Math.max(load.loadEventEnd, performance.now()) - load.startTime;
      }));
      await page.close();
    }
  } finally {
    await browser.close();
  }
  times.sort((a, b) => a - b);
  console.log("page-ms " + times[Math.floor(times.length / 2)].toFixed(0) + " " + times[times.length - 1].toFixed(0));
})();
