// Reader of the component data that the generator serialises into each page: fields follow
// each other without separators. A bool is "1" or "0"; an int is its decimal text preceded by
// its length (one digit, or "0" and two digits); a string is its length as an int, then its
// characters; a float is its "%.4f" text as a string.
function SYS_Archive() {
	this.strData = "";
	this.nIndex = 0;

	this.GetData = function() { return this.strData; };
	// The read position stays where it is: data may be handed over in several parts.
	this.SetData = function(strData) { this.strData = strData; };

	this.Read = function(nCount) {
		var strPart = this.strData.substr(this.nIndex, nCount);
		this.nIndex += nCount;
		return strPart;
	};

	this.LoadBool = function() { return this.Read(1) == "1"; };

	this.LoadInt = function() {
		var nLength = parseInt(this.Read(1), 10);
		if (nLength == 0) nLength = parseInt(this.Read(2), 10);
		return parseInt(this.Read(nLength), 10);
	};

	this.LoadString = function() { return this.Read(this.LoadInt()); };

	this.LoadFloat = function() { return parseFloat(this.LoadString()); };
}
