<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="tr_TR">
<context>
    <name>InstructionReference</name>
    <message>
        <source>Instruction List</source>
        <translation>Komut Listesi</translation>
    </message>
    <message>
        <source>Transfer</source>
        <translation>Aktarma</translation>
    </message>
    <message>
        <source>Arithmetic</source>
        <translation>Aritmetik</translation>
    </message>
    <message>
        <source>Branch</source>
        <translation>Dallanma</translation>
    </message>
    <message>
        <source>Operation</source>
        <translation>İşlem</translation>
    </message>
    <message>
        <source>Compare</source>
        <translation>Karşılaştır</translation>
    </message>
    <message>
        <source>Logic</source>
        <translation>Mantık</translation>
    </message>
    <message>
        <source>Shift</source>
        <translation>Kaydırma</translation>
    </message>
    <message>
        <source>The Korvel machine</source>
        <translation>Korvel makinesi</translation>
    </message>
    <message>
        <source>English</source>
        <translation>İngilizce</translation>
    </message>
    <message>
        <source>Turkish</source>
        <translation>Türkçe</translation>
    </message>
    <message>
        <source>Operands</source>
        <translation>İşlenenler</translation>
    </message>
    <message>
        <source>Opcodes</source>
        <translation>İşlem kodları</translation>
    </message>
    <message>
        <source>Bytes</source>
        <translation>Bayt</translation>
    </message>
    <message>
        <source>Flags</source>
        <translation>Bayraklar</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Açıklama</translation>
    </message>
    <message>
        <source>Addressing modes</source>
        <translation>Adresleme yöntemleri</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Yöntem</translation>
    </message>
    <message>
        <source>Written as</source>
        <translation>Yazılışı</translation>
    </message>
    <message>
        <source>Bytes after the postbyte</source>
        <translation>İkinci bayttan sonraki baytlar</translation>
    </message>
    <message>
        <source>immediate</source>
        <translation>ivedi</translation>
    </message>
    <message>
        <source>direct</source>
        <translation>doğrudan</translation>
    </message>
    <message>
        <source>register indirect</source>
        <translation>yazmaç dolaylı</translation>
    </message>
    <message>
        <source>index relative</source>
        <translation>indis göreli</translation>
    </message>
    <message>
        <source>incremental index relative</source>
        <translation>artan indis göreli</translation>
    </message>
    <message>
        <source>decremental index relative</source>
        <translation>azalan indis göreli</translation>
    </message>
    <message>
        <source>register and index relative</source>
        <translation>yazmaç ve indis göreli</translation>
    </message>
    <message>
        <source>stack relative</source>
        <translation>yığın göreli</translation>
    </message>
    <message>
        <source>1 or 2 (the value)</source>
        <translation>1 ya da 2 (değer)</translation>
    </message>
    <message>
        <source>Operand notation</source>
        <translation>İşlenen gösterimi</translation>
    </message>
    <message>
        <source>r8 = A, B, C, D or DK; reg = any register; acc = A or B; flag = S, N, E or T; flag5 = E, Y, N, S or T; n = a bit number 0-7; imm = a value; mem = a memory operand in angle brackets; addr = an address, plain or in angle brackets; target = a branch target; val = a value known in the first pass.</source>
        <translation>r8 = A, B, C, D ya da DK; reg = herhangi bir yazmaç; acc = A ya da B; flag = S, N, E ya da T; flag5 = E, Y, N, S ya da T; n = 0-7 arası bit numarası; imm = bir değer; mem = açılı ayraç içinde bellek işleneni; addr = yalın ya da açılı ayraç içinde adres; target = dallanma hedefi; val = birinci geçişte bilinen değer.</translation>
    </message>
    <message>
        <source>Korvel instruction set</source>
        <translation>Korvel komut seti</translation>
    </message>
    <message>
        <source>Attention: Program begins with START label</source>
        <translation>Dikkat: Program START etiketiyle başlar</translation>
    </message>
    <message>
        <source>Directives</source>
        <translation>Yönergeler</translation>
    </message>
    <message>
        <source>Cannot save file "%1". %2</source>
        <translation>"%1" dosyası kaydedilemiyor. %2</translation>
    </message>
    <message>
        <source>Opcodes $00-$3F take a value or a memory operand, $40-$7F registers, flags or bit numbers only; an opcode $20 higher is the 16-bit form. $80-$94 are the relative branches, $C0-$C7 the control instructions.</source>
        <translation>$00-$3F işlem kodları bir değer ya da bellek işleneni, $40-$7F yalnızca yazmaç, bayrak ya da bit numarası alır; $20 büyük işlem kodu 16 bitlik biçimdir. $80-$94 göreli dallanmalar, $C0-$C7 denetim komutlarıdır.</translation>
    </message>
    <message>
        <source>Sets the address of the next line.</source>
        <translation>Sonraki satırın adresini belirler.</translation>
    </message>
    <message>
        <source>Gives the line's label the value of the operand.</source>
        <translation>Satırın etiketine işlenenin değerini verir.</translation>
    </message>
    <message>
        <source>Reserves that many bytes without writing them.</source>
        <translation>O kadar baytı, içlerine yazmadan ayırır.</translation>
    </message>
    <message>
        <source>Stores one byte per value.</source>
        <translation>Her değer için bir bayt yazar.</translation>
    </message>
    <message>
        <source>Ends the source; later lines are not read.</source>
        <translation>Kaynağı bitirir; sonraki satırlar okunmaz.</translation>
    </message>
    <message>
        <source>Copies the second register into the first.</source>
        <translation>İkinci yazmacı birinciye kopyalar.</translation>
    </message>
    <message>
        <source>Loads a register from a value or memory.</source>
        <translation>Bir yazmaca bir değer ya da bellekten yükler.</translation>
    </message>
    <message>
        <source>Stores a register, or an immediate byte, into memory.</source>
        <translation>Bir yazmacı ya da ivedi bir baytı belleğe yazar.</translation>
    </message>
    <message>
        <source>Exchanges two registers.</source>
        <translation>İki yazmacın içeriğini değiştirir.</translation>
    </message>
    <message>
        <source>Exchanges the two halves of an 8-bit register.</source>
        <translation>8 bitlik bir yazmacın iki yarısının yerini değiştirir.</translation>
    </message>
    <message>
        <source>Adds the second operand to the first.</source>
        <translation>İkinci işleneni birinciye ekler.</translation>
    </message>
    <message>
        <source>Adds the second operand and the carry to the first.</source>
        <translation>İkinci işleneni ve eldeyi birinciye ekler.</translation>
    </message>
    <message>
        <source>Subtracts the second operand from the first.</source>
        <translation>İkinci işleneni birinciden çıkarır.</translation>
    </message>
    <message>
        <source>Subtracts the second operand and the borrow from the first.</source>
        <translation>İkinci işleneni ve borcu birinciden çıkarır.</translation>
    </message>
    <message>
        <source>Multiplies A by an 8-bit value into AB.</source>
        <translation>A'yı 8 bitlik bir değerle çarpar, sonuç AB'ye yazılır.</translation>
    </message>
    <message>
        <source>Divides AB by an 8-bit value: quotient in AB, remainder in C.</source>
        <translation>AB'yi 8 bitlik bir değere böler: bölüm AB'de, kalan C'de.</translation>
    </message>
    <message>
        <source>Bitwise and into an accumulator.</source>
        <translation>Bir akümülatöre bit bit VE işlemi uygular.</translation>
    </message>
    <message>
        <source>Bitwise or into an accumulator.</source>
        <translation>Bir akümülatöre bit bit VEYA işlemi uygular.</translation>
    </message>
    <message>
        <source>Bitwise exclusive or into an accumulator.</source>
        <translation>Bir akümülatöre bit bit YA DA (dışlayan VEYA) işlemi uygular.</translation>
    </message>
    <message>
        <source>Clears a bit, a flag, an 8-bit register or a memory byte (the last two set S, clear E Y N T).</source>
        <translation>Bir biti, bir bayrağı, 8 bitlik bir yazmacı ya da bir bellek baytını sıfırlar (son ikisi S'yi kurar, E Y N T'yi sıfırlar).</translation>
    </message>
    <message>
        <source>Sets a bit or a flag (no other flag changes).</source>
        <translation>Bir biti ya da bir bayrağı kurar (başka bayrak değişmez).</translation>
    </message>
    <message>
        <source>Adds one.</source>
        <translation>Bir ekler.</translation>
    </message>
    <message>
        <source>Subtracts one.</source>
        <translation>Bir çıkarır.</translation>
    </message>
    <message>
        <source>Inverts every bit.</source>
        <translation>Bütün bitleri tersine çevirir.</translation>
    </message>
    <message>
        <source>Negates (two's complement).</source>
        <translation>İşaretini değiştirir (ikiye tümleyen).</translation>
    </message>
    <message>
        <source>Adjusts an accumulator to packed decimal after an addition.</source>
        <translation>Toplamadan sonra bir akümülatörü paketlenmiş onluya (BCD) düzeltir.</translation>
    </message>
    <message>
        <source>Pushes an accumulator onto the stack.</source>
        <translation>Bir akümülatörü yığına iter.</translation>
    </message>
    <message>
        <source>Pulls an accumulator from the stack.</source>
        <translation>Bir akümülatörü yığından çeker.</translation>
    </message>
    <message>
        <source>Enables interrupts (clears K).</source>
        <translation>Kesmelere izin verir (K'yi sıfırlar).</translation>
    </message>
    <message>
        <source>Disables interrupts (sets K).</source>
        <translation>Kesmeleri engeller (K'yi kurar).</translation>
    </message>
    <message>
        <source>Does nothing.</source>
        <translation>Hiçbir şey yapmaz.</translation>
    </message>
    <message>
        <source>Shifts left; bit 7 goes to E.</source>
        <translation>Sola kaydırır; bit 7 E'ye geçer.</translation>
    </message>
    <message>
        <source>Shifts right; bit 0 goes to E.</source>
        <translation>Sağa kaydırır; bit 0 E'ye geçer.</translation>
    </message>
    <message>
        <source>Shifts right keeping the sign; bit 0 goes to E.</source>
        <translation>İşareti koruyarak sağa kaydırır; bit 0 E'ye geçer.</translation>
    </message>
    <message>
        <source>Rotates left through E.</source>
        <translation>E üzerinden sola döndürür.</translation>
    </message>
    <message>
        <source>Rotates right through E.</source>
        <translation>E üzerinden sağa döndürür.</translation>
    </message>
    <message>
        <source>Compares by subtraction without storing the result.</source>
        <translation>Sonucu saklamadan çıkarma yoluyla karşılaştırır.</translation>
    </message>
    <message>
        <source>Tests bits by a bitwise and without storing the result.</source>
        <translation>Sonucu saklamadan bit bit VE ile bitleri sınar.</translation>
    </message>
    <message>
        <source>Branches always.</source>
        <translation>Her zaman dallanır.</translation>
    </message>
    <message>
        <source>Jumps to an address.</source>
        <translation>Bir adrese atlar.</translation>
    </message>
    <message>
        <source>Jumps to an address when the flag is 1.</source>
        <translation>Bayrak 1 ise bir adrese atlar.</translation>
    </message>
    <message>
        <source>Branches when S = 1 (equal).</source>
        <translation>S = 1 ise (eşit) dallanır.</translation>
    </message>
    <message>
        <source>Branches when S = 0 (not equal).</source>
        <translation>S = 0 ise (eşit değil) dallanır.</translation>
    </message>
    <message>
        <source>Branches when greater (signed): S = 0 and N = T.</source>
        <translation>Büyükse (işaretli) dallanır: S = 0 ve N = T.</translation>
    </message>
    <message>
        <source>Branches when greater or equal (signed): N = T.</source>
        <translation>Büyük ya da eşitse (işaretli) dallanır: N = T.</translation>
    </message>
    <message>
        <source>Branches when less (signed): N differs from T.</source>
        <translation>Küçükse (işaretli) dallanır: N, T'den farklı.</translation>
    </message>
    <message>
        <source>Branches when higher (unsigned): E = 0 and S = 0.</source>
        <translation>Büyükse (işaretsiz) dallanır: E = 0 ve S = 0.</translation>
    </message>
    <message>
        <source>Branches when higher or equal (unsigned): E = 0.</source>
        <translation>Büyük ya da eşitse (işaretsiz) dallanır: E = 0.</translation>
    </message>
    <message>
        <source>Branches when lower (unsigned): E = 1.</source>
        <translation>Küçükse (işaretsiz) dallanır: E = 1.</translation>
    </message>
    <message>
        <source>Branches on overflow: T = 1.</source>
        <translation>Taşma varsa dallanır: T = 1.</translation>
    </message>
    <message>
        <source>Branches on carry: E = 1.</source>
        <translation>Elde varsa dallanır: E = 1.</translation>
    </message>
    <message>
        <source>Branches on half carry: Y = 1.</source>
        <translation>Yarım elde varsa dallanır: Y = 1.</translation>
    </message>
    <message>
        <source>Branches on no overflow: T = 0.</source>
        <translation>Taşma yoksa dallanır: T = 0.</translation>
    </message>
    <message>
        <source>Branches on no carry: E = 0.</source>
        <translation>Elde yoksa dallanır: E = 0.</translation>
    </message>
    <message>
        <source>Branches on no half carry: Y = 0.</source>
        <translation>Yarım elde yoksa dallanır: Y = 0.</translation>
    </message>
    <message>
        <source>Calls a subroutine at a relative target.</source>
        <translation>Göreli bir hedefteki alt programı çağırır.</translation>
    </message>
    <message>
        <source>Calls a subroutine at an address.</source>
        <translation>Bir adresteki alt programı çağırır.</translation>
    </message>
    <message>
        <source>Calls a subroutine at a relative target when the flag is 1.</source>
        <translation>Bayrak 1 ise göreli bir hedefteki alt programı çağırır.</translation>
    </message>
    <message>
        <source>Calls a subroutine at an address when the flag is 1.</source>
        <translation>Bayrak 1 ise bir adresteki alt programı çağırır.</translation>
    </message>
    <message>
        <source>Decrements and branches unless the result is zero.</source>
        <translation>Bir azaltır ve sonuç sıfır değilse dallanır.</translation>
    </message>
    <message>
        <source>Saves the registers on the stack and jumps through the vector at $FFFA.</source>
        <translation>Yazmaçları yığına saklar ve $FFFA'daki vektör üzerinden atlar.</translation>
    </message>
    <message>
        <source>Returns from a subroutine.</source>
        <translation>Alt programdan döner.</translation>
    </message>
    <message>
        <source>Returns from an interrupt, restoring the registers.</source>
        <translation>Yazmaçları geri yükleyerek kesmeden döner.</translation>
    </message>
    <message>
        <source>values separated by commas</source>
        <translation>virgülle ayrılmış değerler</translation>
    </message>
    <message>
        <source>reg, imm or mem</source>
        <translation>reg, imm ya da mem</translation>
    </message>
    <message>
        <source>reg, mem or addr; imm, addr</source>
        <translation>reg, mem ya da addr; imm, addr</translation>
    </message>
    <message>
        <source>acc or AB, imm, reg or mem</source>
        <translation>acc ya da AB, imm, reg ya da mem</translation>
    </message>
    <message>
        <source>acc, imm, reg or mem</source>
        <translation>acc, imm, reg ya da mem</translation>
    </message>
    <message>
        <source>A, imm, reg or mem</source>
        <translation>A, imm, reg ya da mem</translation>
    </message>
    <message>
        <source>AB, imm, r8 or mem</source>
        <translation>AB, imm, r8 ya da mem</translation>
    </message>
    <message>
        <source>n, r8 or mem; flag5; r8; mem</source>
        <translation>n, r8 ya da mem; flag5; r8; mem</translation>
    </message>
    <message>
        <source>n, r8 or mem; flag5</source>
        <translation>n, r8 ya da mem; flag5</translation>
    </message>
    <message>
        <source>reg or mem</source>
        <translation>reg ya da mem</translation>
    </message>
    <message>
        <source>r8 or mem</source>
        <translation>r8 ya da mem</translation>
    </message>
    <message>
        <source>reg, imm, reg or mem</source>
        <translation>reg, imm, reg ya da mem</translation>
    </message>
    <message>
        <source>r8, imm, r8 or mem</source>
        <translation>r8, imm, r8 ya da mem</translation>
    </message>
    <message>
        <source>r8 other than DK, or an address in angle brackets; target</source>
        <translation>DK dışında r8 ya da açılı ayraç içinde bir adres; target</translation>
    </message>
</context>
<context>
    <name>korvel::AboutBox</name>
    <message>
        <source>About</source>
        <translation>Hakkında</translation>
    </message>
    <message>
        <source>Korvel Simulation Package</source>
        <translation>Korvel Simülasyon Paketi</translation>
    </message>
    <message>
        <source>Please report errors to your course instructor.</source>
        <translation>Hataları lütfen dersin öğretim elemanına bildirin.</translation>
    </message>
    <message>
        <source>Code begins with START label.</source>
        <translation>Kod START etiketiyle başlar.</translation>
    </message>
    <message>
        <source>Version %1, the Korvel developers, 2024</source>
        <translation>Sürüm %1, Korvel geliştiricileri, 2024</translation>
    </message>
    <message>
        <source>Languages</source>
        <translation>Diller</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Kapat</translation>
    </message>
    <message>
        <source>Korvel icon</source>
        <translation>Korvel simgesi</translation>
    </message>
    <message>
        <source>About Korvel</source>
        <translation>Korvel hakkında</translation>
    </message>
</context>
<context>
    <name>korvel::BoundedFile</name>
    <message>
        <source>It is a folder</source>
        <translation>Bu bir klasör</translation>
    </message>
    <message>
        <source>It is not a regular file</source>
        <translation>Bu sıradan bir dosya değil</translation>
    </message>
    <message>
        <source>It is larger than %1 MB</source>
        <translation>%1 MB'tan büyük</translation>
    </message>
</context>
<context>
    <name>korvel::CellGrid</name>
    <message>
        <source>was %1</source>
        <translation>önceki: %1</translation>
    </message>
</context>
<context>
    <name>korvel::EditorFileWatch</name>
    <message>
        <source>The file "%1" was deleted or moved by another program.</source>
        <translation>"%1" dosyası başka bir program tarafından silindi ya da taşındı.</translation>
    </message>
    <message>
        <source>The editor keeps its text. Save it to write the file again.</source>
        <translation>Metin düzenleyicide kalıyor. Dosyayı yeniden yazmak için kaydedin.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Tamam</translation>
    </message>
    <message>
        <source>The file "%1" was changed by another program.</source>
        <translation>"%1" dosyası başka bir program tarafından değiştirildi.</translation>
    </message>
    <message>
        <source>Reload it? If you keep the editor's text instead, saving it replaces the file's new version.</source>
        <translation>Yeniden yüklensin mi? Bunun yerine düzenleyicideki metni tutarsanız, metni kaydetmek dosyanın yeni sürümünün yerine geçer.</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>Yeniden yükle</translation>
    </message>
    <message>
        <source>Keep the editor's text</source>
        <translation>Düzenleyicideki metni tut</translation>
    </message>
    <message>
        <source>The file "%1" was changed by another program, and the editor holds changes that are not saved.</source>
        <translation>"%1" dosyası başka bir program tarafından değiştirildi ve düzenleyicide kaydedilmemiş değişiklikler var.</translation>
    </message>
    <message>
        <source>Reload discards your changes. Keep leaves your text in the editor; saving it replaces the file's new version. Save as writes your text to another file and leaves the changed file as it is.</source>
        <translation>Yeniden yüklemek değişikliklerinizi atar. Tutmak metninizi düzenleyicide bırakır; kaydetmek dosyanın yeni sürümünün yerine geçer. Farklı kaydetmek metninizi başka bir dosyaya yazar ve değişen dosyayı olduğu gibi bırakır.</translation>
    </message>
    <message>
        <source>Reload and discard my changes</source>
        <translation>Yeniden yükle, değişikliklerimi at</translation>
    </message>
    <message>
        <source>Save my text as...</source>
        <translation>Metnimi farklı kaydet...</translation>
    </message>
    <message>
        <source>Keep my text</source>
        <translation>Metnimi tut</translation>
    </message>
</context>
<context>
    <name>korvel::EditorRecovery</name>
    <message>
        <source>Unsaved text cannot be kept for recovery in "%1". %2</source>
        <translation>Kaydedilmemiş metin, kurtarma için "%1" içinde saklanamıyor. %2</translation>
    </message>
</context>
<context>
    <name>korvel::EditorWindow</name>
    <message>
        <source>Korvel Editor</source>
        <translation>Korvel Editör</translation>
    </message>
    <message>
        <source>Tool bar</source>
        <translation>Araç çubuğu</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Yeni</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>&amp;Aç...</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Kaydet</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>Ya&amp;zdır...</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>&amp;Çıkış</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Geri Al</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopyala</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Yapıştır</translation>
    </message>
    <message>
        <source>&amp;Select all</source>
        <translation>&amp;Tümünü Seç</translation>
    </message>
    <message>
        <source>&amp;Run</source>
        <translation>&amp;Çalıştır</translation>
    </message>
    <message>
        <source>&amp;Compilation errors</source>
        <translation>&amp;Derleme Hataları</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Yeni</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Aç</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Kaydet</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Kes</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopyala</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Yapıştır</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Geri Al</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Çalıştır</translation>
    </message>
    <message>
        <source>Should changes be saved?</source>
        <translation>Değişiklikler kaydedilsin mi?</translation>
    </message>
    <message>
        <source>Example Kvl Files (*.kvl)</source>
        <translation>Örnek Kvl Dosyaları (*.kvl)</translation>
    </message>
    <message>
        <source>The text holds characters that the Turkish code page (Windows-1254) of "%1" cannot hold. They would be saved as "?".

Save anyway?</source>
        <translation>Metinde, "%1" dosyasının Türkçe kod sayfasında (Windows-1254) bulunmayan karakterler var. Bu karakterler "?" olarak kaydedilir.

Yine de kaydedilsin mi?</translation>
    </message>
    <message>
        <source>Cannot open file "%1". %2</source>
        <translation>"%1" dosyası açılamıyor. %2</translation>
    </message>
    <message>
        <source>Cannot read file "%1". %2</source>
        <translation>"%1" dosyası okunamıyor. %2</translation>
    </message>
    <message>
        <source>Cannot save file "%1". %2</source>
        <translation>"%1" dosyası kaydedilemiyor. %2</translation>
    </message>
    <message>
        <source>Korvel Editor - %1</source>
        <translation>Korvel Editör - %1</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Tüm dosyalar (*)</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Farklı Kaydet</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Tüm Dosyalar (*)</translation>
    </message>
    <message>
        <source>Korvel ended before a new text was saved. A copy of the text from %1 was kept.</source>
        <translation>Korvel, yeni bir metin kaydedilmeden kapandı. Metnin %1 tarihli bir kopyası saklandı.</translation>
    </message>
    <message>
        <source>Korvel ended before the changes to "%1" were saved. A copy of the text from %2 was kept.</source>
        <translation>Korvel, "%1" dosyasındaki değişiklikler kaydedilmeden kapandı. Metnin %2 tarihli bir kopyası saklandı.</translation>
    </message>
    <message>
        <source>Recover it into the editor, or discard the copy?</source>
        <translation>Kopya düzenleyiciye geri alınsın mı, yoksa silinsin mi?</translation>
    </message>
    <message>
        <source>Recover</source>
        <translation>Kurtar</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Sil</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Dosya</translation>
    </message>
    <message>
        <source>&amp;Text</source>
        <translation>&amp;Metin</translation>
    </message>
    <message>
        <source>&amp;Simulation</source>
        <translation>&amp;Simülasyon</translation>
    </message>
    <message>
        <source>Save &amp;as...</source>
        <translation>&amp;Farklı Kaydet...</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>K&amp;es</translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation>&amp;Hakkında...</translation>
    </message>
    <message>
        <source>&amp;Instruction Set</source>
        <translation>&amp;Komut Seti</translation>
    </message>
</context>
<context>
    <name>korvel::ErrorList</name>
    <message>
        <source>No errors.</source>
        <translation>Hata yok.</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>satır %1: %2</translation>
    </message>
    <message>
        <source>Compilation errors</source>
        <translation>Derleme hataları</translation>
    </message>
</context>
<context>
    <name>korvel::InstructionSetWindow</name>
    <message>
        <source>Instruction set</source>
        <translation>Komut seti</translation>
    </message>
    <message>
        <source>Attention: Program begins with START label</source>
        <translation>Dikkat: Program START etiketiyle başlar</translation>
    </message>
    <message>
        <source>Directives:</source>
        <translation>Yönergeler:</translation>
    </message>
    <message>
        <source>ORG: Determine address</source>
        <translation>ORG: Adres belirle</translation>
    </message>
    <message>
        <source>EQU: Assign value</source>
        <translation>EQU: Değer ata</translation>
    </message>
    <message>
        <source>RMB: Place</source>
        <translation>RMB: Yer ayır</translation>
    </message>
    <message>
        <source>DAT: Data array</source>
        <translation>DAT: Veri dizisi</translation>
    </message>
    <message>
        <source>END: End of program</source>
        <translation>END: Program sonu</translation>
    </message>
    <message>
        <source>Instruction set:</source>
        <translation>Komut seti:</translation>
    </message>
    <message>
        <source>Transfer</source>
        <translation>Aktarma</translation>
    </message>
    <message>
        <source>Arithmetic</source>
        <translation>Aritmetik</translation>
    </message>
    <message>
        <source>Branch</source>
        <translation>Dallanma</translation>
    </message>
    <message>
        <source>Operation</source>
        <translation>İşlem</translation>
    </message>
    <message>
        <source>Compare</source>
        <translation>Karşılaştır</translation>
    </message>
    <message>
        <source>Logic</source>
        <translation>Mantık</translation>
    </message>
    <message>
        <source>Shift</source>
        <translation>Kaydırma</translation>
    </message>
    <message>
        <source>Instruction List</source>
        <translation>Komut Listesi</translation>
    </message>
    <message>
        <source>Directives</source>
        <translation>Yönergeler</translation>
    </message>
    <message>
        <source>Instruction groups</source>
        <translation>Komut grupları</translation>
    </message>
    <message>
        <source>Instruction list</source>
        <translation>Komut listesi</translation>
    </message>
</context>
<context>
    <name>korvel::ListingView</name>
    <message>
        <source>No current line.</source>
        <translation>Geçerli satır yok.</translation>
    </message>
    <message>
        <source>Current line %1.</source>
        <translation>Geçerli satır %1.</translation>
    </message>
    <message>
        <source>No breakpoints.</source>
        <translation>Duraksama noktası yok.</translation>
    </message>
    <message>
        <source>Breakpoints on lines %1.</source>
        <translation>Duraksama noktalı satırlar: %1.</translation>
    </message>
</context>
<context>
    <name>korvel::MemoryPane</name>
    <message>
        <source>address %1</source>
        <translation>adres %1</translation>
    </message>
    <message>
        <source>address %1, content %2, ASCII %3</source>
        <translation>adres %1, içerik %2, ASCII %3</translation>
    </message>
    <message>
        <source>address %1, ASCII %2</source>
        <translation>adres %1, ASCII %2</translation>
    </message>
</context>
<context>
    <name>korvel::Printing</name>
    <message>
        <source>The printer could not be started</source>
        <translation>Yazıcı başlatılamadı</translation>
    </message>
</context>
<context>
    <name>korvel::RecentFilesMenu</name>
    <message>
        <source>The file "%1" no longer exists. It was removed from the recent files.</source>
        <translation>"%1" dosyası artık yok. Son dosyalar listesinden çıkarıldı.</translation>
    </message>
    <message>
        <source>&amp;Recent files</source>
        <translation>&amp;Son dosyalar</translation>
    </message>
</context>
<context>
    <name>korvel::RunSpeedBox</name>
    <message>
        <source>Full speed, no live view</source>
        <translation>Tam hız, canlı görünüm yok</translation>
    </message>
    <message>
        <source>Full speed</source>
        <translation>Tam hız</translation>
    </message>
    <message numerus="yes">
        <source>%n per second</source>
        <translation>
            <numerusform>Saniyede %n</numerusform>
        </translation>
    </message>
    <message>
        <source>Speed of Run: full speed, or instructions per second with every instruction shown</source>
        <translation>Çalıştırma hızı: tam hız ya da her komutu göstererek saniyede şu kadar komut</translation>
    </message>
</context>
<context>
    <name>korvel::Settings</name>
    <message>
        <source>The settings file "%1" could not be read. It was moved to "%2" and the default settings are used</source>
        <translation>Ayarlar dosyası "%1" okunamadı. Dosya "%2" adıyla kenara alındı ve varsayılan ayarlar kullanılıyor</translation>
    </message>
    <message>
        <source>The settings cannot be saved to "%1". Check that the folder exists and may be written to</source>
        <translation>Ayarlar "%1" dosyasına kaydedilemiyor. Klasörün var olduğunu ve içine yazılabildiğini denetleyin</translation>
    </message>
</context>
<context>
    <name>korvel::SimulatorWindow</name>
    <message>
        <source>Korvel Simulation</source>
        <translation>Korvel Simülasyon</translation>
    </message>
    <message>
        <source>  Memory:</source>
        <translation>  Bellek:</translation>
    </message>
    <message>
        <source>  Stack:</source>
        <translation>  Yığın:</translation>
    </message>
    <message>
        <source>Go to YG</source>
        <translation>YG'ye Git</translation>
    </message>
    <message>
        <source>&amp;Return to Editor</source>
        <translation>&amp;Editöre Dön</translation>
    </message>
    <message>
        <source>Return to Editor</source>
        <translation>Editöre Dön</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>&amp;Yazdır...</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Yazdır</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>&amp;Çıkış</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Çıkış</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopyala</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopyala</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Yapıştır</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Yapıştır</translation>
    </message>
    <message>
        <source>&amp;Select All</source>
        <translation>&amp;Tümünü Seç</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Tümünü Seç</translation>
    </message>
    <message>
        <source>&amp;First state</source>
        <translation>İlk &amp;Durum</translation>
    </message>
    <message>
        <source>First state</source>
        <translation>İlk Durum</translation>
    </message>
    <message>
        <source>Run a single instruction</source>
        <translation>Bir Komut Yürüt</translation>
    </message>
    <message>
        <source>&amp;Run</source>
        <translation>Ç&amp;alıştır</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Çalıştır</translation>
    </message>
    <message>
        <source>Run Until Cursor</source>
        <translation>İmlece Kadar Çalıştır</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Durdur</translation>
    </message>
    <message>
        <source>Breakpoint</source>
        <translation>Duraksama Noktası Koy/Kaldır</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Hakkında</translation>
    </message>
    <message>
        <source>Displays instruction set</source>
        <translation>Komut setini gösterir</translation>
    </message>
    <message>
        <source>Adress</source>
        <translation>Adres</translation>
    </message>
    <message>
        <source>Content</source>
        <translation>İçerik</translation>
    </message>
    <message>
        <source>Check with tests</source>
        <translation>Testlerle denetle</translation>
    </message>
    <message>
        <source>bit %1 of port A, $8080</source>
        <translation>A iskelesinin %1. biti, $8080</translation>
    </message>
    <message>
        <source>bit %1 of port B, $8083</source>
        <translation>B iskelesinin %1. biti, $8083</translation>
    </message>
    <message>
        <source>Step back: undo the last instruction</source>
        <translation>Geri adım: son komutu geri al</translation>
    </message>
    <message>
        <source>Step over: run a subroutine call to its return</source>
        <translation>Üzerinden adım: alt program çağrısını dönüşüne kadar çalıştır</translation>
    </message>
    <message>
        <source>Step out: run until this subroutine returns</source>
        <translation>Dışarı adım: bu alt program dönene kadar çalıştır</translation>
    </message>
    <message>
        <source>Changed by hand: Step back cannot go back past this point.</source>
        <translation>Elle değiştirildi: Geri adım bu noktanın gerisine gidemez.</translation>
    </message>
    <message>
        <source>There is no earlier instruction to go back to.</source>
        <translation>Geri dönülecek daha önceki bir komut yok.</translation>
    </message>
    <message>
        <source>&amp;Go to the line that wrote this</source>
        <translation>Bunu yazan &amp;satıra git</translation>
    </message>
    <message>
        <source>Go to the line of the instruction that wrote the chosen register, flag or byte</source>
        <translation>Seçili yazmacı, bayrağı ya da baytı yazan komutun satırına git</translation>
    </message>
    <message>
        <source>Choose a register, flag, memory or stack cell first.</source>
        <translation>Önce bir yazmaç, bayrak, bellek ya da yığın hücresi seçin.</translation>
    </message>
    <message>
        <source>Written by the instruction at $%1, which no line holds.</source>
        <translation>$%1 adresindeki komut yazdı; bu komut hiçbir satırda yok.</translation>
    </message>
    <message>
        <source>Written by line %1.</source>
        <translation>%1. satır yazdı.</translation>
    </message>
    <message>
        <source>Loaded by the program.</source>
        <translation>Program yükledi.</translation>
    </message>
    <message>
        <source>Typed by hand.</source>
        <translation>Elle yazıldı.</translation>
    </message>
    <message>
        <source>Never written since the program was loaded.</source>
        <translation>Program yüklendiğinden beri hiç yazılmadı.</translation>
    </message>
    <message>
        <source>Written before the oldest instruction Step back can reach.</source>
        <translation>Geri adımın ulaşabildiği en eski komuttan önce yazıldı.</translation>
    </message>
    <message>
        <source>Restart program: clear the machine and load the program again</source>
        <translation>Programı yeniden başlat: makineyi temizle ve programı yeniden yükle</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Dosya</translation>
    </message>
    <message>
        <source>&amp;Text</source>
        <translation>&amp;Metin</translation>
    </message>
    <message>
        <source>&amp;Simulation</source>
        <translation>&amp;Simülasyon</translation>
    </message>
    <message>
        <source>Listing</source>
        <translation>Liste</translation>
    </message>
    <message>
        <source>Registers</source>
        <translation>Yazmaçlar</translation>
    </message>
    <message>
        <source>Flags</source>
        <translation>Bayraklar</translation>
    </message>
    <message>
        <source>Memory</source>
        <translation>Bellek</translation>
    </message>
    <message>
        <source>Stack</source>
        <translation>Yığın</translation>
    </message>
    <message>
        <source>Memory position</source>
        <translation>Bellek konumu</translation>
    </message>
    <message>
        <source>Stack position</source>
        <translation>Yığın konumu</translation>
    </message>
    <message>
        <source>Simulation tools</source>
        <translation>Simülasyon araçları</translation>
    </message>
    <message>
        <source>YG points to this stack row</source>
        <translation>YG yığının bu satırını gösteriyor</translation>
    </message>
    <message>
        <source>Run speed</source>
        <translation>Çalışma hızı</translation>
    </message>
    <message>
        <source>bit %1 of port A</source>
        <translation>A iskelesinin %1. biti</translation>
    </message>
    <message>
        <source>bit %1 of port B</source>
        <translation>B iskelesinin %1. biti</translation>
    </message>
    <message>
        <source>lit</source>
        <translation>yanıyor</translation>
    </message>
    <message>
        <source>dark</source>
        <translation>sönük</translation>
    </message>
    <message>
        <source>Switches of port A, $8080</source>
        <translation>A iskelesinin anahtarları, $8080</translation>
    </message>
    <message>
        <source>LEDs of port B, $8083</source>
        <translation>B iskelesinin LED'leri, $8083</translation>
    </message>
    <message>
        <source>Next pane</source>
        <translation>Sonraki bölme</translation>
    </message>
    <message>
        <source>Previous pane</source>
        <translation>Önceki bölme</translation>
    </message>
    <message>
        <source>Run a &amp;single instruction</source>
        <translation>&amp;Bir Komut Yürüt</translation>
    </message>
    <message>
        <source>Run &amp;until cursor</source>
        <translation>İmlece &amp;Kadar Çalıştır</translation>
    </message>
    <message>
        <source>S&amp;top</source>
        <translation>Durdu&amp;r</translation>
    </message>
    <message>
        <source>Brea&amp;kpoint</source>
        <translation>D&amp;uraksama Noktası Koy/Kaldır</translation>
    </message>
    <message>
        <source>&amp;Check with tests...</source>
        <translation>&amp;Testlerle denetle...</translation>
    </message>
    <message>
        <source>Restart &amp;program</source>
        <translation>Programı &amp;yeniden başlat</translation>
    </message>
    <message>
        <source>R&amp;andom start...</source>
        <translation>Rastg&amp;ele başlangıç...</translation>
    </message>
    <message>
        <source>Random start: load the program again into a random state drawn from a seed</source>
        <translation>Rastgele başlangıç: programı bir tohumdan çekilen rastgele bir duruma yeniden yükle</translation>
    </message>
    <message>
        <source>Random start</source>
        <translation>Rastgele başlangıç</translation>
    </message>
    <message>
        <source>Start the program from the random state of this seed
(a test report names the seed of a failed run):</source>
        <translation>Programı bu tohumun rastgele durumundan başlat
(test raporu, başarısız bir çalıştırmanın tohumunu verir):</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a seed: write a whole number from 0 to 18446744073709551615.</source>
        <translation>&apos;%1&apos; bir tohum değil: 0 ile 18446744073709551615 arasında bir tam sayı yazın.</translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation>&amp;Hakkında...</translation>
    </message>
    <message>
        <source>&amp;Instruction set</source>
        <translation>&amp;Komut seti</translation>
    </message>
    <message>
        <source>Step &amp;back</source>
        <translation>&amp;Geri adım</translation>
    </message>
    <message>
        <source>Step o&amp;ver</source>
        <translation>Ü&amp;zerinden adım</translation>
    </message>
    <message>
        <source>Step &amp;out</source>
        <translation>Dışarı adı&amp;m</translation>
    </message>
    <message>
        <source>More tools</source>
        <translation>Diğer araçlar</translation>
    </message>
</context>
<context>
    <name>korvel::SourceEdit</name>
    <message>
        <source>Source text</source>
        <translation>Kaynak metin</translation>
    </message>
    <message>
        <source>Tab inserts a tab; Ctrl+Tab moves to the next pane.</source>
        <translation>Tab bir sekme ekler; Ctrl+Tab sonraki bölmeye geçer.</translation>
    </message>
    <message>
        <source>Line numbers</source>
        <translation>Satır numaraları</translation>
    </message>
    <message>
        <source>Line %1 of %2</source>
        <translation>Satır %1 / %2</translation>
    </message>
</context>
<context>
    <name>korvel::StartWindow</name>
    <message>
        <source>Prepared for the Microprocessors and Microcomputer Systems courses</source>
        <translation>Mikroişlemciler ve Mikrobilgisayar Sistemleri dersleri için hazırlanmıştır</translation>
    </message>
    <message>
        <source>For information about the microprocessor:</source>
        <translation>Mikroişlemci hakkında bilgi için:</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>Web Sitesi</translation>
    </message>
    <message>
        <source>Book</source>
        <translation>Kitap</translation>
    </message>
    <message>
        <source>Language Selection</source>
        <translation>Dil Seçimi</translation>
    </message>
    <message>
        <source>START</source>
        <translation>BAŞLA</translation>
    </message>
    <message>
        <source>Open Microprocessor</source>
        <translation>Mikroişlemciyi Aç</translation>
    </message>
    <message>
        <source>Microprocessor opened</source>
        <translation>Mikroişlemci açıldı</translation>
    </message>
    <message>
        <source>Emblem of the school</source>
        <translation>Okulun amblemi</translation>
    </message>
    <message>
        <source>Emblem of %1</source>
        <translation>%1 amblemi</translation>
    </message>
    <message>
        <source>Links</source>
        <translation>Bağlantılar</translation>
    </message>
</context>
<context>
    <name>korvel::StopSummary</name>
    <message>
        <source>%1 %2 to %3</source>
        <translation>%1 %2 yerine %3</translation>
    </message>
    <message>
        <source>%1 set</source>
        <translation>%1 kuruldu</translation>
    </message>
    <message>
        <source>%1 cleared</source>
        <translation>%1 silindi</translation>
    </message>
    <message>
        <source>memory %1: %2 to %3</source>
        <translation>bellek %1: %2 yerine %3</translation>
    </message>
    <message numerus="yes">
        <source>%n more bytes</source>
        <translation>
            <numerusform>%n bayt daha</numerusform>
        </translation>
    </message>
    <message>
        <source>no LED lit</source>
        <translation>hiç LED yanmıyor</translation>
    </message>
    <message>
        <source>LEDs lit: %1</source>
        <translation>yanan LED'ler: %1</translation>
    </message>
    <message>
        <source>nothing changed</source>
        <translation>değişen yok</translation>
    </message>
</context>
<context>
    <name>korvel::SymbolsPanel</name>
    <message>
        <source>Symbols</source>
        <translation>Simgeler</translation>
    </message>
    <message>
        <source>Labels:</source>
        <translation>Etiketler:</translation>
    </message>
    <message>
        <source>Watches:</source>
        <translation>İzlenenler:</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>Etiket</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adres</translation>
    </message>
    <message>
        <source>Byte</source>
        <translation>Bayt</translation>
    </message>
    <message>
        <source>Word</source>
        <translation>Sözcük</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Genişlik</translation>
    </message>
    <message>
        <source>Hex</source>
        <translation>Onaltılı</translation>
    </message>
    <message>
        <source>Decimal</source>
        <translation>Onlu</translation>
    </message>
    <message>
        <source>Binary</source>
        <translation>İkili</translation>
    </message>
    <message>
        <source>Address or label</source>
        <translation>Adres ya da etiket</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ekle</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Kaldır</translation>
    </message>
    <message>
        <source>Type an address, such as $8080, or a label of the program.</source>
        <translation>Bir adres ($8080 gibi) ya da programın bir etiketini yazın.</translation>
    </message>
    <message>
        <source>"%1" is neither an address ($0000 to $FFFF) nor a label of the program.</source>
        <translation>"%1" ne bir adres ($0000 - $FFFF) ne de programın bir etiketi.</translation>
    </message>
    <message>
        <source>Labels</source>
        <translation>Etiketler</translation>
    </message>
    <message>
        <source>Watches</source>
        <translation>İzlenenler</translation>
    </message>
    <message>
        <source>Address or label to watch</source>
        <translation>İzlenecek adres ya da etiket</translation>
    </message>
    <message>
        <source>&amp;Symbols</source>
        <translation>&amp;Simgeler</translation>
    </message>
</context>
<context>
    <name>korvel::TestResultsDialog</name>
    <message>
        <source>Check with tests</source>
        <translation>Testlerle denetle</translation>
    </message>
    <message>
        <source>Test suites (*.toml);;All files (*)</source>
        <translation>Test takımları (*.toml);;Tüm dosyalar (*)</translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>%1 okunamıyor: %2</translation>
    </message>
    <message>
        <source>The program does not assemble.</source>
        <translation>Program çevrilemiyor.</translation>
    </message>
    <message>
        <source>Checking: %1 of %2 cases done</source>
        <translation>Denetleniyor: %2 durumun %1 tanesi bitti</translation>
    </message>
    <message>
        <source>%1/%2 cases passed, %3/%4 points</source>
        <translation>%1/%2 durum geçti, %3/%4 puan</translation>
    </message>
    <message>
        <source>%1 (hidden case)</source>
        <translation>%1 (gizli durum)</translation>
    </message>
    <message>
        <source>Test results: %1</source>
        <translation>Test sonuçları: %1</translation>
    </message>
    <message>
        <source>Case</source>
        <translation>Durum</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Sonuç</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Durdur</translation>
    </message>
    <message>
        <source>Steps</source>
        <translation>Adım</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Kapat</translation>
    </message>
    <message>
        <source>passed</source>
        <translation>geçti</translation>
    </message>
    <message>
        <source>failed</source>
        <translation>kaldı</translation>
    </message>
    <message>
        <source>%1 expected %2, got %3</source>
        <translation>%1 beklenen %2, bulunan %3</translation>
    </message>
    <message>
        <source>failed from random start %1 (running the case starts from it)</source>
        <translation>%1 tohumlu rastgele başlangıçla başarısız oldu (durum çalıştırılınca oradan başlar)</translation>
    </message>
    <message>
        <source>Stop</source>
        <comment>column heading: how the case's run ended</comment>
        <translation>Duruş</translation>
    </message>
    <message>
        <source>int</source>
        <comment>how a case's run ended</comment>
        <translation>INT komutu</translation>
    </message>
    <message>
        <source>breakpoint</source>
        <comment>how a case's run ended</comment>
        <translation>duraksama noktası</translation>
    </message>
    <message>
        <source>target</source>
        <comment>how a case's run ended</comment>
        <translation>hedef</translation>
    </message>
    <message>
        <source>error</source>
        <comment>how a case's run ended</comment>
        <translation>hata</translation>
    </message>
    <message>
        <source>stopped</source>
        <comment>how a case's run ended</comment>
        <translation>durdurma</translation>
    </message>
    <message>
        <source>limit</source>
        <comment>how a case's run ended</comment>
        <translation>adım sınırı</translation>
    </message>
    <message>
        <source>timeout</source>
        <comment>how a case's run ended</comment>
        <translation>süre aşımı</translation>
    </message>
    <message>
        <source>none</source>
        <comment>how a case's run ended</comment>
        <translation>yok</translation>
    </message>
    <message>
        <source>Double-click a case, or press Enter on it, to run it in the simulator with its switches.</source>
        <translation>Bir durumu anahtarlarıyla simülatörde çalıştırmak için çift tıklayın ya da üzerinde Enter'a basın.</translation>
    </message>
    <message>
        <source>Test cases</source>
        <translation>Test durumları</translation>
    </message>
</context>
<context>
    <name>korvel::ViewMenu</name>
    <message>
        <source>Zoom &amp;in</source>
        <translation>&amp;Yakınlaştır</translation>
    </message>
    <message>
        <source>Zoom &amp;out</source>
        <translation>&amp;Uzaklaştır</translation>
    </message>
    <message>
        <source>&amp;Actual size</source>
        <translation>&amp;Gerçek boyut</translation>
    </message>
    <message>
        <source>&amp;Follow the desktop</source>
        <translation>&amp;Masaüstüne uy</translation>
    </message>
    <message>
        <source>&amp;Light</source>
        <translation>&amp;Açık</translation>
    </message>
    <message>
        <source>&amp;Dark</source>
        <translation>&amp;Koyu</translation>
    </message>
    <message>
        <source>&amp;High contrast</source>
        <translation>&amp;Yüksek karşıtlık</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Görünüm</translation>
    </message>
    <message>
        <source>&amp;Theme</source>
        <translation>&amp;Tema</translation>
    </message>
</context>
</TS>
