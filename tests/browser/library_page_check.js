// The library page in Debian's Chromium, driven by playwright-core: the drawn
// shelf against the catalogue's own CSV export, the search box typed into,
// the columns sorted, the page without JavaScript, and a screenshot.
//   node library_page_check.js PAGE CSV TAPES SCREENSHOT
// Prints one line per failed check and "N passed, N failed" at the end; exits
// 1 when a check failed.
"use strict";
const path = require("path");
const fs = require("fs");
const { chromium } = require(path.join(process.env.RK_NODE_MODULES, "playwright-core"));

const [page_file, csv_file, tapes_text, screenshot] = process.argv.slice(2);
let passed = 0, failed = 0;
function check(ok, what) {
  if (ok) { passed += 1; } else { failed += 1; console.log("FAILED: " + what); }
}

// The export's rows: RFC 4180 with a header row.
function readCsv(text) {
  const rows = [];
  let row = [], field = "", quoted = false;
  for (let i = 0; i < text.length; i++) {
    const c = text[i];
    if (quoted) {
      if (c === '"' && text[i + 1] === '"') { field += '"'; i++; }
      else if (c === '"') quoted = false;
      else field += c;
    } else if (c === '"') quoted = true;
    else if (c === ",") { row.push(field); field = ""; }
    else if (c === "\n") { row.push(field.replace(/\r$/, "")); rows.push(row); row = []; field = ""; }
    else field += c;
  }
  const header = rows.shift();
  return rows.map(r => Object.fromEntries(header.map((h, i) => [h, r[i]])));
}
const slots = hmm => { const [h, m] = hmm.split(":").map(Number); return (h * 60 + m) / 5; };
const shows = readCsv(fs.readFileSync(csv_file, "utf8")).map(r => ({
  title: r.Title, tape: Number(r.Tape), start: slots(r.Start), length: slots(r.Length), category: r.Category,
}));
const plain = t => t.trim().normalize("NFD").replace(/[\u0300-\u036f]/g, "").toLowerCase();

(async () => {
  const browser = await chromium.launch({
    executablePath: process.env.RK_CHROMIUM,
    args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
           "--disable-component-update", "--disable-sync"].concat(process.getuid() === 0 ? ["--no-sandbox"] : []),
  });
  try {
    const context = await browser.newContext({ viewport: { width: 1200, height: 900 } });
    // Nothing but the file itself is loaded.
    const requests = [];
    context.on("request", r => { if (!r.url().startsWith("file://")) requests.push(r.url()); });
    const page = await context.newPage();
    const errors = [];
    page.on("pageerror", e => errors.push(String(e)));
    await page.goto("file://" + path.resolve(page_file));

    // The shelf: one bar per tape in use, one block per show at its start and length.
    const drawn = await page.$$eval(".tape", tapes => tapes.map(t => {
      const bar = t.querySelector(".bar").getBoundingClientRect();
      return {
        tape: Number(t.dataset.tape), capacity: Number(t.dataset.slots), left: bar.left, width: bar.width,
        blocks: Array.from(t.querySelectorAll(".block.show")).map(b => {
          const r = b.getBoundingClientRect();
          return { start: Number(b.dataset.start), length: Number(b.dataset.length), left: r.left, width: r.width,
                   text: b.textContent, tip: b.title };
        }),
      };
    }));
    check(drawn.length === Number(tapes_text), "bars: " + drawn.length + ", tapes in use: " + tapes_text);
    check(drawn.every((t, i) => t.tape === i + 1), "the bars in tape order 1 to " + tapes_text);
    for (const t of drawn) {
      const wanted = shows.filter(s => s.tape === t.tape);
      check(t.blocks.length === wanted.length, "tape " + t.tape + ": " + t.blocks.length + " blocks for " +
            wanted.length + " shows");
      for (const s of wanted) {
        const b = t.blocks.find(x => x.start === s.start);
        if (!b) { check(false, "tape " + t.tape + ": no block at Slot " + s.start); continue; }
        const left = t.left + 1 + (t.width - 2) * s.start / t.capacity;
        const width = (t.width - 2) * s.length / t.capacity;
        check(Math.abs(b.left - left) < 1.5 && Math.abs(b.width - width) < 1.5,
              "tape " + t.tape + " '" + s.title + "': drawn at " + b.left + "+" + b.width + ", wanted " + left +
              "+" + width);
        check(b.length === s.length && b.text === s.title && b.tip.startsWith(s.title + ", "),
              "tape " + t.tape + " '" + s.title + "': block says '" + b.text + "' / '" + b.tip + "'");
      }
    }
    // Text from the catalogue is text, never markup.
    check(await page.$$eval("main b, main script, main img", e => e.length) === 0, "catalogue text became markup");

    // The list, searched as --find searches, and sorted.
    const rows = () => page.$$eval("#show-table tbody tr", r => r.filter(x => !x.hidden).map(x => x.cells[0].textContent));
    check((await rows()).length === shows.length, "the list holds every show");
    const searches = [" harbour ", "HARBOUR", "caf\u00e9", "t & <", "zzz", ""];
    for (const text of searches) {
      await page.fill("#find", text);
      const left = await rows();
      const wanted = shows.filter(s => plain(s.title).includes(plain(text))).map(s => s.title).sort();
      check(JSON.stringify(left.slice().sort()) === JSON.stringify(wanted),
            "search '" + text + "': " + JSON.stringify(left) + " for " + JSON.stringify(wanted));
      check((await page.textContent("#show-count")) === wanted.length + " of " + shows.length + " shows",
            "search '" + text + "': the count");
    }
    const column = async (name, index) => {
      await page.click("#show-table th[data-sort=" + name + "] button");
      return page.$$eval("#show-table tbody tr", (r, i) => r.map(x => x.cells[i].textContent), index);
    };
    const lengths = (await column("length", 1)).map(slots);
    check(lengths.every((v, i) => i === 0 || lengths[i - 1] <= v), "sorted by length");
    const down = (await column("length", 1)).map(slots);
    check(down.every((v, i) => i === 0 || down[i - 1] >= v), "sorted by length, the other way");
    const titles = await column("title", 0);
    check(titles.every((v, i) => i === 0 || titles[i - 1].toLowerCase() <= v.toLowerCase() ||
                       titles[i - 1] <= v), "sorted by title");
    const tapes = (await column("tape", 2)).map(Number);
    check(tapes.every((v, i) => i === 0 || tapes[i - 1] <= v), "sorted by tape");
    await page.fill("#find", "");
    await page.click("#show-table th[data-sort=title] button");
    await page.screenshot({ path: screenshot, fullPage: true });
    check(errors.length === 0, "script errors: " + errors.join("; "));
    check(requests.length === 0, "loaded from outside: " + requests.join(" "));

    // Without JavaScript: the shelf and the whole list, no search box.
    const off = await browser.newContext({ javaScriptEnabled: false });
    const still = await off.newPage();
    await still.goto("file://" + path.resolve(page_file));
    check((await still.$$eval("#show-table tbody tr", r => r.filter(x => x.offsetParent !== null).length)) ===
          shows.length, "without JavaScript every show is listed");
    check((await still.$$eval(".block.show", b => b.length)) === shows.length, "without JavaScript the shelf is drawn");
    check(!(await still.isVisible("#find")), "without JavaScript the search box that cannot work is not shown");

    // The print style prints the list and leaves the controls out.
    await page.emulateMedia({ media: "print" });
    check(!(await page.isVisible("#find")) && !(await page.isVisible(".shelf")) &&
          (await page.isVisible("#show-table")), "the print style prints the list alone");
  } finally {
    await browser.close();
  }
  console.log(passed + " passed, " + failed + " failed");
  process.exit(failed ? 1 : 0);
})().catch(e => { console.log("FAILED: " + e); process.exit(1); });
