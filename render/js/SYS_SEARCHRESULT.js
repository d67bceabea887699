// Site search runtime. The generator fills in the documents and the word list of the whole site
// at the two markers below; the block at the end runs the search that the page address asks for:
// "#words" or "#words__bits", where bits (hex digits, 8 for document 0, 4 for document 1, ...)
// further restricts the hits.

var g_sys_results = new SYS_Results();
var g_sys_words = new SYS_Words();
var g_sys_searchwords = "";

function SYS_SearchResultsGetNum() { return g_sys_results.Docs.length; }
function SYS_SearchResultsGetIndex(i) { return g_sys_results.Docs[i]; }
// The visitor's search text, escaped for HTML: whatever writes it into the page shows it as text.
function SYS_SearchResultsGetWords() { return SYS_HtmlText(g_sys_searchwords); }
function SYS_GetPageFromWord(word) { return ""; }

function SYS_HtmlText(text) {
	return String(text).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
		.replace(/"/g, "&quot;").replace(/'/g, "&#39;");
}

// The index holds one character per Windows-1252 byte (bytes 128-255 arrive as \xNN), upper-cased
// by the program's table: a-z, the Latin-1 letters and the pairs S/s, OE/oe, Z/z, Y with caron and
// diaeresis. Typed text is brought to the same form before it is compared.
var SYS_CP1252_HIGH = "\u20AC\x81\u201A\u0192\u201E\u2026\u2020\u2021\u02C6\u2030\u0160\u2039\u0152\x8D\u017D\x8F" +
	"\x90\u2018\u2019\u201C\u201D\u2022\u2013\u2014\u02DC\u2122\u0161\u203A\u0153\x9D\u017E\u0178";
function SYS_UpperCase(text) {
	var result = "";
	for (var i = 0; i < text.length; ++i) {
		var c = text.charCodeAt(i);
		if (c > 255 && SYS_CP1252_HIGH.indexOf(text.charAt(i)) >= 0)
			c = 128 + SYS_CP1252_HIGH.indexOf(text.charAt(i));
		if ((c >= 97 && c <= 122) || (c >= 224 && c <= 254 && c != 247))
			c -= 32;
		else if (c == 154 || c == 156 || c == 158)
			c -= 16;
		else if (c == 255)
			c = 159;
		result += String.fromCharCode(c);
	}
	return result;
}

function SYS_SearchResultItem(title, desc, dateCreated, dateModified, author, url) {
	this.Hit = false;
	this.Title = title;
	this.Desc = desc;
	this.DateCreated = dateCreated;
	this.DateModified = dateModified;
	this.Author = author;
	this.URL = url;
	this.IsHit = function() { return this.Hit; };
	this.SetHit = function(hit) { this.Hit = hit; };
}

function SYS_Results() {
	this.Docs = new Array();
	this.AddDoc = function(title, desc, dateCreated, dateModified, author, url) {
		this.Docs[this.Docs.length] = new SYS_SearchResultItem(title, desc, dateCreated, dateModified, author, url);
	};
}

function SYS_WordItem(word, bits) {
	this.Word = word;
	this.DocRefBits = bits;
}

function SYS_Words() {
	this.Words = new Array();
	this.Digits = "0123456789ABCDEF";

	this.AddWord = function(word, bits) {
		this.Words[this.Words.length] = new SYS_WordItem(word, bits);
	};
	// Every word that contains the searched one anywhere.
	this.Find = function(word) {
		var found = new Array();
		var upper = SYS_UpperCase(word);
		for (var i = 0; i < this.Words.length; ++i)
			if (this.Words[i].Word.indexOf(upper) >= 0)
				found[found.length] = this.Words[i];
		return found;
	};
	// Bit lists may come from the address: anything but a hex digit counts as 0.
	this.DigitValue = function(bits, i) {
		var value = parseInt(bits.charAt(i), 16);
		return isNaN(value) ? 0 : value;
	};
	this.AndBitLists = function(a, b) {
		var result = "";
		for (var i = 0; i < a.length && i < b.length; ++i)
			result += this.Digits.charAt(this.DigitValue(a, i) & this.DigitValue(b, i));
		return result;
	};
	this.OrBitLists = function(a, b) {
		var result = "";
		var i;
		for (i = 0; i < a.length && i < b.length; ++i)
			result += this.Digits.charAt(this.DigitValue(a, i) | this.DigitValue(b, i));
		return result + (a.length > b.length ? a.substring(i) : b.substring(i));
	};
	this.CheckHit = function(bits, i) {
		var digit = Math.floor(i / 4);
		if (digit >= bits.length)
			return false;
		return (this.DigitValue(bits, digit) & (8 >> (i % 4))) != 0;
	};
	this.Serialize = function(ar) {
		var count = ar.LoadInt();
		for (var i = 0; i < count; ++i) {
			var word = ar.LoadString();
			var bits = ar.LoadString();
			this.AddWord(word, bits);
		}
	};
}

[SEARCHRESULT_DOCS]
[SEARCHRESULT_WORDS]
// In a function of its own, so that its variables leave the page's globals alone.
(function() {
	var bits = "";
	for (var i = 0; i < SYS_SearchResultsGetNum(); i += 4)
		bits += "F";

	var fragment = String(location.hash);
	try {
		fragment = decodeURIComponent(fragment);
	} catch (e) {
		fragment = unescape(fragment);
	}
	if (fragment.length > 1) {
		var parts = fragment.substring(1).split("__");
		if (parts.length == 2)
			bits = parts[1];
		g_sys_searchwords = parts[0];
	}

	var words = g_sys_searchwords.split(" ");
	for (var w = 0; w < words.length; ++w) {
		if (words[w] == "")
			continue;
		var items = g_sys_words.Find(words[w]);
		if (items.length == 0) {
			bits = "";
			break;
		}
		var any = items[0].DocRefBits;
		for (var k = 1; k < items.length; ++k)
			any = g_sys_words.OrBitLists(any, items[k].DocRefBits);
		bits = g_sys_words.AndBitLists(bits, any);
	}

	if (bits != "")
		for (var d = 0; d < SYS_SearchResultsGetNum(); ++d)
			g_sys_results.Docs[d].SetHit(g_sys_words.CheckHit(bits, d));
})();
