// The library page in Debian's Chromium, driven by playwright-core: the drawn
// shelf against the catalogue's own CSV export, the search box typed into,
// the columns sorted, the page without JavaScript, and a screenshot. The
// search is checked against REELKP --find (RK_REELKP) in the current folder.
//   node library_page_check.js PAGE CSV TAPES SCREENSHOT
// Prints one line per failed check and "N passed, N failed" at the end; exits
// 1 when a check failed.
"use strict";
const path = require("path");
const fs = require("fs");
const { execFileSync } = require("child_process");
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
// The titles REELKP --find lists for a text (it ends with 1 when none is found).
function found(text) {
  let out;
  try {
    out = execFileSync(process.env.RK_REELKP, ["--find", text], { encoding: "utf8", stdio: ["ignore", "pipe", "ignore"] });
  } catch (e) {
    if (e.status !== 1) throw e;
    out = e.stdout;
  }
  return out.split("\n").filter(line => line).map(line => line.split("\t")[0]);
}

// Every block of the shelf shows its title whole where it fits, and nothing
// of it where it does not: no part of a title, cut or running over.
async function titlesWhereTheyFit(page, what) {
  const blocks = await page.$$eval(".block.show", all => all.map(b => {
    const box = b.getBoundingClientRect();
    const style = getComputedStyle(b);
    const left = box.left + parseFloat(style.borderLeftWidth) + parseFloat(style.paddingLeft);
    const right = box.right - parseFloat(style.borderRightWidth) - parseFloat(style.paddingRight);
    // The title's own width in the block's font.
    const probe = document.createElement("span");
    probe.style.cssText = "position:absolute;visibility:hidden;white-space:nowrap;font:" + style.font;
    probe.textContent = b.textContent;
    document.body.appendChild(probe);
    const need = probe.getBoundingClientRect().width;
    probe.remove();
    // Where its text is drawn, and whether any of it is seen inside the block.
    const range = document.createRange();
    range.selectNodeContents(b);
    const text = range.getBoundingClientRect();
    const seen = text.width > 0 && text.top < box.bottom && text.bottom > box.top && text.left < box.right &&
                 text.right > box.left && getComputedStyle(b.firstElementChild || b).visibility !== "hidden";
    return { title: b.textContent, room: right - left, need, seen,
             whole: text.left >= left - 0.5 && text.right <= right + 0.5 };
  }));
  let shown = 0, hidden = 0;
  for (const b of blocks) {
    if (Math.abs(b.need - b.room) < 2) continue;  // too close to call
    const fits = b.need < b.room;
    if (fits) shown += 1; else hidden += 1;
    check(b.seen === fits && (!b.seen || b.whole), what + ": '" + b.title + "' needs " + b.need.toFixed(1) +
          " of " + b.room.toFixed(1) + " px and is " + (b.seen ? (b.whole ? "shown" : "shown cut") : "not shown"));
  }
  check(shown > 0 && hidden > 0, what + ": " + shown + " titles fit their blocks and " + hidden + " do not");
}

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
    await titlesWhereTheyFit(page, "1200 px wide");
    await page.setViewportSize({ width: 700, height: 900 });
    await titlesWhereTheyFit(page, "700 px wide");
    await page.setViewportSize({ width: 1200, height: 900 });

    // The list, searched as --find searches, and sorted.
    const rows = () => page.$$eval("#show-table tbody tr", r => r.filter(x => !x.hidden).map(x => x.cells[0].textContent));
    check((await rows()).length === shows.length, "the list holds every show");
    // Capitals, accents, letters and signs with a plain form, blanks at the ends,
    // and characters no title holds, as --find takes them.
    const searches = [" harbour ", "HARBOUR", "caf\u00e9", "cafe\u0301 T", "t & <", "zzz", "", "BRA\u00df",
                      "keeper\u2019s", "\u00d8pera", "\"", "\u03b1", "{", "\u00e6", "ep.\u00a0", "\tjazz\t"];
    for (const text of searches) {
      await page.fill("#find", text);
      const left = await rows();
      const wanted = found(text).sort();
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
    await still.setViewportSize({ width: 1200, height: 900 });
    await titlesWhereTheyFit(still, "without JavaScript");

    // The print style prints the list and leaves the controls out.
    await page.emulateMedia({ media: "print" });
    check(!(await page.isVisible("#find")) && !(await page.isVisible(".shelf")) &&
          (await page.isVisible("#show-table")), "the print style prints the list alone");
    // Printed, every page of the list is headed by all its columns' names.
    const printed = path.join(path.dirname(screenshot), "library-page-printed.pdf");
    await page.pdf({ path: printed, format: "A4" });
    const sheets = execFileSync("pdftotext", ["-layout", printed, "-"], { encoding: "utf8" }).split("\f")
      .filter(text => /\bStart\b/.test(text));
    check(sheets.length >= 2, "the printed list takes " + sheets.length + " pages, wanted at least 2");
    sheets.forEach((text, i) => {
      const heading = text.split("\n").find(line => /\bStart\s+End\b/.test(line)) || "";
      check(["Title", "Length", "Tape", "Start", "End", "Category"].every(name => heading.includes(name)),
            "printed page " + (i + 1) + " of the list is headed '" + heading.trim() + "'");
    });
  } finally {
    await browser.close();
  }
  console.log(passed + " passed, " + failed + " failed");
  process.exit(failed ? 1 : 0);
})().catch(e => { console.log("FAILED: " + e); process.exit(1); });
