#pragma once
// What the markup and paste benchmarks share: a generated page and a timer.
#include <algorithm>
#include <chrono>
#include <string>

// Shaped like a long shop or news page: nested layout divs, tables, paragraphs with inline
// formatting, unquoted and valueless attributes, unclosed br/img/li, comments and entities.
inline std::string MakeShopPage(size_t targetBytes)
{
    std::string page = "<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n"
                       "<HTML><HEAD><TITLE>Catalogue</TITLE><META http-equiv=Content-Type content=\"text/html\">"
                       "<LINK rel=stylesheet href=\"style.css\"></HEAD><BODY bgcolor=#ffffff>\r\n";
    for (int item = 0; page.size() < targetBytes; ++item) {
        std::string n = std::to_string(item);
        page += "<div class=\"item\" id=\"item" + n + "\"><!-- item " + n + " -->\r\n";
        page += "<h2 style=\"Color:#333333;Font-Size:14px\">Product " + n + " &amp; accessories</h2>\r\n";
        page += "<p align=left>Our <b>best</b> offer this week: <a href=\"/shop/p" + n +
                ".htm?ref=list&amp;x=1\" target=_blank title='Details of \"" + n +
                "\"'>see details</a><br>Price: <i>" + n + ".95 &euro;</i><br>\r\n"
                "<img src=\"images/p" + n + ".jpg\" width=120 height=90 alt=\"Photo\" border=0></p>\r\n";
        page += "<table border=0 cellpadding=2 cellspacing=0 width=\"100%\"><tr><td class=l>Size</td><td>"
                "<select name=s" + n + "><option value=1 selected>S<option value=2>M<option value=3>L</select>"
                "</td></tr><tr><td class=l>Stock</td><td><span style=\"color:green\">in stock</span></td></tr>"
                "</table>\r\n";
        page += "<ul><li>Free delivery<li>30 days return<li>Two years guarantee</ul>\r\n";
        page += "<p>Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod tempor "
                "incididunt ut labore et dolore magna aliqua. Ut enim ad minim veniam, quis nostrud "
                "exercitation ullamco laboris nisi ut aliquip ex ea commodo consequat.</p>\r\n";
        page += "<input type=checkbox name=c" + n + " checked> compare<hr>\r\n</div>\r\n";
    }
    page += "</BODY></HTML>\r\n";
    return page;
}

// The best of `runs` timings of `f`, in seconds.
template <typename F>
inline double BestSeconds(int runs, F&& f)
{
    double best = 1e9;
    for (int i = 0; i < runs; ++i) {
        auto start = std::chrono::steady_clock::now();
        f();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}
