// Runs the search page that SearchPageFixture writes, once per address fragment, with a stand-in
// for the browser's location and document.write, and checks the hits and what the page shows.
"use strict";
const assert = require("assert");
const childProcess = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const vm = require("vm");

const folder = fs.mkdtempSync(path.join(os.tmpdir(), "search-page-"));
const pagePath = path.join(folder, "search.htm");
try {
    childProcess.execFileSync(process.argv[2], [pagePath], { stdio: "inherit" });
    // The page is Windows-1252; the runtimes and the index data are ASCII apart from titles.
    var page = fs.readFileSync(pagePath, "latin1");
} finally {
    fs.rmSync(folder, { recursive: true, force: true });
}

// A title holding "</script>" must not end a script block early: each block closes only once.
const opened = page.split("<script").length - 1;
assert.strictEqual(page.split("</script>").length - 1, opened, "a script block ends early");
const scripts = [];
const blockPattern = /<script type="text\/javascript">\r\n\/\/<!\[CDATA\[\r\n([\s\S]*?)\/\/\]\]>\r\n<\/script>/g;
for (let match; (match = blockPattern.exec(page)) !== null;) scripts.push(match[1]);
assert.strictEqual(scripts.length, opened);

function Search(hash) {
    let written = "";
    const context = vm.createContext({
        location: { hash: hash },
        document: { write: (text) => { written += text; } },
        window: {},
    });
    for (const script of scripts) vm.runInContext(script, context);
    assert.strictEqual(context.window.broken, undefined, "script text from a title ran");
    const hits = [];
    const count = vm.runInContext("SYS_SearchResultsGetNum()", context);
    for (let i = 0; i < count; ++i)
        if (vm.runInContext("SYS_SearchResultsGetIndex(" + i + ").IsHit()", context)) hits.push(i);
    return { hits: hits, written: written, context: context };
}

const cases = [
    { hash: "", hits: [0, 1, 2, 3, 4, 5] },
    { hash: "#news", hits: [0, 1, 3] },          // NEWS, and NEWSLETTER holds it
    { hash: "#NeWs", hits: [0, 1, 3] },
    { hash: "#news__8", hits: [0] },
    { hash: "#news__4", hits: [1] },
    { hash: "#news%20about", hits: [3] },        // every word must match
    { hash: "#%20news%20%20", hits: [0, 1, 3] }, // empty words are skipped
    { hash: "#zebra", hits: [] },
    { hash: "#news%20zebra", hits: [] },
    { hash: "#m%C3%BCnchen", hits: [4] },        // typed as UTF-8 in the address
    { hash: "#m%FCnchen", hits: [4] },           // escaped as Latin-1
    { hash: "#%C5%A1KODA", hits: [5] },          // a Windows-1252 letter beyond Latin-1
    { hash: "#__8", hits: [0] },
    { hash: "#news__zz", hits: [] },
];
for (const c of cases)
    assert.deepStrictEqual(Search(c.hash).hits, c.hits, "hits for '" + c.hash + "'");

// The document items carry what the index wrote.
const item = Search("").context.SYS_SearchResultsGetIndex(0);
assert.strictEqual(item.Title, "Latest news");
assert.strictEqual(item.URL, "news.htm");
assert.strictEqual(item.IsHit(), true);
item.SetHit(false);
assert.strictEqual(item.IsHit(), false);
assert.strictEqual(Search("").context.SYS_SearchResultsGetIndex(5).Title.charCodeAt(0), 0x9A);
// A marker of the runtime inside a description is left alone.
assert.strictEqual(Search("").context.SYS_SearchResultsGetIndex(2).Desc, "Who [SEARCHRESULT_WORDS] are");

// What the visitor typed is shown as text, never as markup.
const attack = Search("#" + encodeURIComponent("<img src=x onerror=alert(1)> news"));
assert.deepStrictEqual(attack.hits, []);
assert.ok(attack.written.startsWith('<p class="searched">&lt;img src=x onerror=alert(1)&gt; news</p>'), attack.written);
assert.ok(!attack.written.includes("<img"), attack.written);
assert.strictEqual(attack.context.g_sys_searchwords, "<img src=x onerror=alert(1)> news");

console.log("search runtime: " + cases.length + " searches passed");
