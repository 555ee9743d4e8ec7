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
        <source>Cannot save file &quot;%1&quot;. %2</source>
        <translation>&quot;%1&quot; dosyası kaydedilemiyor. %2</translation>
    </message>
    <message>
        <source>Opcodes $00-$3F take a value or a memory operand, $40-$7F registers, flags or bit numbers only; an opcode $20 higher is the 16-bit form. $80-$94 are the relative branches, $C0-$C7 the control instructions.</source>
        <translation>$00-$3F işlem kodları bir değer ya da bellek işleneni, $40-$7F yalnızca yazmaç, bayrak ya da bit numarası alır; $20 büyük işlem kodu 16 bitlik biçimdir. $80-$94 göreli dallanmalar, $C0-$C7 denetim komutlarıdır.</translation>
    </message>
</context>
<context>
    <name>Korvel::Printing</name>
    <message>
        <source>The printer could not be started</source>
        <translation>Yazıcı başlatılamadı</translation>
    </message>
</context>
<context>
    <name>TAboutBox</name>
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
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Türkçe</source>
        <translation>Türkçe</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Kapat</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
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
</context>
<context>
    <name>TForm2</name>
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
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Türkçe</source>
        <translation>Türkçe</translation>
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
</context>
<context>
    <name>TfrmEditor</name>
    <message>
        <source>Korvel Editor</source>
        <translation>Korvel Editör</translation>
    </message>
    <message>
        <source>Tool bar</source>
        <translation>Araç çubuğu</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Dosya</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Metin</translation>
    </message>
    <message>
        <source>Simulation</source>
        <translation>Simülasyon</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Yeni</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Aç...</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Kaydet</translation>
    </message>
    <message>
        <source>&amp;Save as</source>
        <translation>&amp;Farklı Kaydet...</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>&amp;Yazdır...</translation>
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
        <source>&amp;Cut</source>
        <translation>K&amp;es</translation>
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
        <source>About</source>
        <translation>Hakkında</translation>
    </message>
    <message>
        <source>Instruction Set</source>
        <translation>Komut Seti</translation>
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
        <source>The text holds characters that the Turkish code page (Windows-1254) of &quot;%1&quot; cannot hold. They would be saved as &quot;?&quot;.

Save anyway?</source>
        <translation>Metinde, &quot;%1&quot; dosyasının Türkçe kod sayfasında (Windows-1254) bulunmayan karakterler var. Bu karakterler &quot;?&quot; olarak kaydedilir.

Yine de kaydedilsin mi?</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;. %2</source>
        <translation>&quot;%1&quot; dosyası açılamıyor. %2</translation>
    </message>
    <message>
        <source>It is a folder</source>
        <translation>Bu bir klasör</translation>
    </message>
    <message>
        <source>Cannot read file &quot;%1&quot;. %2</source>
        <translation>&quot;%1&quot; dosyası okunamıyor. %2</translation>
    </message>
    <message>
        <source>Cannot save file &quot;%1&quot;. %2</source>
        <translation>&quot;%1&quot; dosyası kaydedilemiyor. %2</translation>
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
</context>
<context>
    <name>TfrmSimulator</name>
    <message>
        <source>A</source>
        <translation>A</translation>
    </message>
    <message>
        <source>B</source>
        <translation>B</translation>
    </message>
    <message>
        <source>C</source>
        <translation>C</translation>
    </message>
    <message>
        <source>D</source>
        <translation>D</translation>
    </message>
    <message>
        <source>SK</source>
        <translation>SK</translation>
    </message>
    <message>
        <source>YG</source>
        <translation>YG</translation>
    </message>
    <message>
        <source>PS</source>
        <translation>PS</translation>
    </message>
    <message>
        <source>DK</source>
        <translation>DK</translation>
    </message>
    <message>
        <source>K</source>
        <translation>K</translation>
    </message>
    <message>
        <source>T</source>
        <translation>T</translation>
    </message>
    <message>
        <source>S</source>
        <translation>S</translation>
    </message>
    <message>
        <source>N</source>
        <translation>N</translation>
    </message>
    <message>
        <source>Y</source>
        <translation>Y</translation>
    </message>
    <message>
        <source>E</source>
        <translation>E</translation>
    </message>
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
        <translation>YG&apos;ye Git</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Dosya</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Metin</translation>
    </message>
    <message>
        <source>Simulation</source>
        <translation>Simülasyon</translation>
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
        <source>&amp;Print</source>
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
        <source>&amp;Run a single instruction</source>
        <translation>&amp;Bir Komut Yürüt</translation>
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
        <source>&amp;Run until cursor</source>
        <translation>İ&amp;mlece Kadar Çalıştır</translation>
    </message>
    <message>
        <source>Run Until Cursor</source>
        <translation>İmlece Kadar Çalıştır</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation>&amp;Durdur</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Durdur</translation>
    </message>
    <message>
        <source>&amp;Breakpoint</source>
        <translation>D&amp;uraksama Noktası Koy/Kaldır</translation>
    </message>
    <message>
        <source>Breakpoint</source>
        <translation>Duraksama Noktası Koy/Kaldır</translation>
    </message>
    <message>
        <source>About</source>
        <translation>&amp;Hakkında...</translation>
    </message>
    <message>
        <source>Instruction set</source>
        <translation>Komut seti</translation>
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
        <source>ASCII</source>
        <translation>ASCII</translation>
    </message>
</context>
</TS>
