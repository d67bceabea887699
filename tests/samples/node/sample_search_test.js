// Runs the sample site's search page as a browser would (every script block in page order, with the
// address fragment the search box makes) and checks the list of documents it shows.
"use strict";
const assert = require("assert");
const childProcess = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const vm = require("vm");

const folder = fs.mkdtempSync(path.join(os.tmpdir(), "sample-site-"));
let page;
try {
    childProcess.execFileSync(process.argv[2], [folder], { stdio: "inherit" });
    // The pages are Windows-1252; the sample's texts are ASCII.
    page = fs.readFileSync(path.join(folder, "site", "search.htm"), "latin1");
} finally {
    fs.rmSync(folder, { recursive: true, force: true });
}

const scripts = [];
const blockPattern = /<script type="text\/javascript">([\s\S]*?)<\/script>/g;
for (let match; (match = blockPattern.exec(page)) !== null;) scripts.push(match[1]);
assert.ok(scripts.length >= 3, "the head's runtimes and the results block");

// What the page puts into the results component's list, for the words the search box sends.
const listId = /<div class="twk-search-results" id="([^"]*)"><\/div>/.exec(page)[1];
function Search(words) {
    const elements = {};
    elements[listId] = { innerHTML: "" };
    const context = vm.createContext({
        location: { hash: words === null ? "" : "#" + encodeURIComponent(words), pathname: "/site/search.htm" },
        document: { getElementById: (id) => elements[id] || null },
    });
    for (const script of scripts) vm.runInContext(script, context);
    return elements[listId].innerHTML;
}

function Hits(written) {
    const hits = [];
    const linkPattern = /<li><a href="([^"]*)">([^<]*)<\/a>/g;
    for (let match; (match = linkPattern.exec(written)) !== null;) hits.push(match[1]);
    return hits;
}

const cases = [
    { words: "roses", hits: ["plants.htm", "roses.htm"] },
    { words: "BASIL", hits: ["herbs.htm"] },
    { words: "garden lane", hits: ["contact.htm"] },
    { words: "roses shrub", hits: ["roses.htm"] },
    { words: "zebra", hits: [] },
];
for (const c of cases) {
    const written = Search(c.words);
    assert.deepStrictEqual(Hits(written), c.hits, "hits for '" + c.words + "'");
    assert.ok(written.includes("Documents containing <strong>" + c.words + "</strong>"), written);
    if (c.hits.length === 0) assert.ok(written.includes("No document contains these words."), written);
}
// The hits carry their titles; opened without words the page asks for them.
assert.ok(Search("basil").includes('<ol class="twk-search-hits"><li><a href="herbs.htm">Herbs</a></li></ol>'), "the list of hits");
assert.ok(Search(null).includes("Type the words you are looking for into the search box."));
// What the visitor typed is shown as text.
assert.ok(!Search("<b>roses</b>").includes("<b>roses"), "typed markup is escaped");

console.log("sample search page: " + cases.length + " searches passed");
